// The bare reference for a physics step: plain Box2D, no engine. Reads lists of bodies (as
// bench_tour writes them: kind, place, velocity, sleep, fixtures with their shapes and sensor
// flags, hinges), builds each world and steps it as the game does (0.02 s, 8 velocity and 3
// position iterations), with a contact listener that only counts, and times the steps.
// One line a list: scene NAME bare_step MS bodies N   (MS: the median step)
//   bare_box2d [--steps N] LIST...
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "error: %s\n", what.c_str());
    std::exit(1);
}

struct Counter final : b2ContactListener {
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Builds the world of the list in `world`; returns the number of bodies.
int build(const std::string& path, b2World& world) {
    std::ifstream in(path);
    if (!in) fail(path + ": cannot read");
    std::vector<b2Body*> bodies;
    std::vector<std::pair<float, float>> masses;  // as the game had them, for bodies without shapes
    std::string line;
    int n = 0;
    auto bad = [&](const char* what) { fail(path + ":" + std::to_string(n) + ": bad " + what); };
    while (std::getline(in, line)) {
        ++n;
        std::istringstream s(line);
        std::string kind;
        if (!(s >> kind) || kind[0] == '#') continue;
        if (kind == "gravity") {
            float x, y;
            if (!(s >> x >> y)) bad("gravity");
            world.SetGravity({x, y});
        } else if (kind == "body") {
            b2BodyDef d;
            int type, awake, fixed, bullet;
            float mass, inertia;
            if (!(s >> type >> d.position.x >> d.position.y >> d.angle >> d.linearVelocity.x >> d.linearVelocity.y >>
                  d.angularVelocity >> awake >> d.gravityScale >> d.linearDamping >> d.angularDamping >> fixed >> bullet >>
                  mass >> inertia) ||
                type < 0 || type > 2)
                bad("body");
            d.type = static_cast<b2BodyType>(type);
            d.awake = awake != 0;
            d.fixedRotation = fixed != 0;
            d.bullet = bullet != 0;
            bodies.push_back(world.CreateBody(&d));
            masses.push_back({mass, inertia});
        } else if (kind == "fixture") {
            if (bodies.empty()) bad("fixture (no body before it)");
            b2FixtureDef fd;
            int sensor;
            std::string shape;
            if (!(s >> sensor >> fd.density >> fd.friction >> fd.restitution >> shape)) bad("fixture");
            fd.isSensor = sensor != 0;
            b2CircleShape circle;
            b2PolygonShape polygon;
            if (shape == "circle") {
                if (!(s >> circle.m_p.x >> circle.m_p.y >> circle.m_radius)) bad("circle");
                fd.shape = &circle;
            } else if (shape == "polygon") {
                int count;
                b2Vec2 v[b2_maxPolygonVertices];
                if (!(s >> count) || count < 3 || count > b2_maxPolygonVertices) bad("polygon");
                for (int i = 0; i < count; ++i)
                    if (!(s >> v[i].x >> v[i].y)) bad("polygon");
                polygon.Set(v, count);
                fd.shape = &polygon;
            } else {
                bad("shape");
            }
            bodies.back()->CreateFixture(&fd);
        } else if (kind == "hinge") {
            int a, b, collide, motor, limit;
            b2RevoluteJointDef d;
            if (!(s >> a >> b >> d.localAnchorA.x >> d.localAnchorA.y >> d.localAnchorB.x >> d.localAnchorB.y >>
                  d.referenceAngle >> collide >> motor >> d.motorSpeed >> d.maxMotorTorque >> limit >> d.lowerAngle >>
                  d.upperAngle) ||
                a < 0 || b < 0 || a >= static_cast<int>(bodies.size()) || b >= static_cast<int>(bodies.size()))
                bad("hinge");
            d.bodyA = bodies[static_cast<std::size_t>(a)];
            d.bodyB = bodies[static_cast<std::size_t>(b)];
            d.collideConnected = collide != 0;
            d.enableMotor = motor != 0;
            d.enableLimit = limit != 0;
            world.CreateJoint(&d);
        } else {
            fail(path + ":" + std::to_string(n) + ": unknown line \"" + kind + "\"");
        }
    }
    // A dynamic body without shapes weighs what the game gave it, not Box2D's default.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->GetType() == b2_dynamicBody && !bodies[i]->GetFixtureList()) {
            b2MassData md;
            md.mass = masses[i].first;
            md.center.SetZero();
            md.I = masses[i].second;
            bodies[i]->SetMassData(&md);
        }
    return static_cast<int>(bodies.size());
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 100;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--steps" && i + 1 < argc) steps = std::max(1, std::atoi(argv[++i]));
        else files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bare_box2d [--steps N] LIST...\n");
        return 2;
    }
    for (const std::string& path : files) {
        b2World world(b2Vec2(0, -9.81f));
        Counter counter;
        world.SetContactListener(&counter);
        const int bodies = build(path, world);
        std::vector<double> times;
        for (int i = 0; i < steps; ++i) {
            const auto t = std::chrono::steady_clock::now();
            world.Step(0.02f, 8, 3);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        }
        std::string base = path.substr(path.find_last_of('/') + 1);
        std::printf("scene %s bare_step %.5f bodies %d\n", base.substr(0, base.rfind('.')).c_str(), median(times), bodies);
        std::fflush(stdout);
    }
    return 0;
}
