#include "platform/core/json_text.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Walks the text without building anything, only to learn the byte where it goes wrong.
struct FaultFinder : nlohmann::json_sax<nlohmann::json> {
    std::size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        byte = position;
        return false;
    }
};

}  // namespace

nlohmann::json parseJson(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number past what a double holds (1e400) is refused with out_of_range, which carries no
        // place; callers expect every fault of the text as a parse error with its byte.
        FaultFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        std::string what = e.what();
        if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        throw nlohmann::json::parse_error::create(e.id, finder.byte, what, nullptr);
    }
}

nlohmann::json parseJsonOrDiscarded(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

}  // namespace eng
