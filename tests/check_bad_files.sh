#!/bin/bash
# `game --check` over copies of the game's content, each spoilt in one way a child would meet as
# a crash, a hang or a dead button: each must fail the check (exit 1, not an abort, not a wait)
# with an error naming the file and, where there is one, the place (a * below: anything).
#     tests/check_bad_files.sh GAME CONTENT FIXTURES
set -u
game=$1 content=$2 fixtures=$3
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

spoil() {
    case $1 in
    huge_number) sed -i 's/\[2.55, 0.125, 0\]/[2.55, 1e400, 0]/' "$t/scenes/jogo1_2.json" ;;
    huge_number_in_ads) echo '{"adUnitId": 1e400}' >"$t/config/ads.json" ;;
    scene_linked_to_itself) ln -sf jogo1_3.json "$t/scenes/jogo1_3.json" ;;
    scene_fifo) rm "$t/scenes/jogo1_3.json" && mkfifo "$t/scenes/jogo1_3.json" ;;
    picture_fifo) rm "$t/cenario1_4.png" && mkfifo "$t/cenario1_4.png" ;;
    picture_endless) ln -sf /dev/zero "$t/cenario1_4.png" ;;
    picture_huge) cp "$fixtures/render/huge_16384.png" "$t/cenario1_4.png" ;;
    dead_button) sed -i 's/"quarto1_3"/"jogo9_9"/' "$t/scenes/jogo1_2.json" ;;
    arrow_left_unset) sed -i '/"interface\/seguinte"/d; s/"cenario1_2"}},/"cenario1_2"}}/' "$t/scenes/jogo1_2.json" ;;
    esac
}

cases=(
    'huge_number|jogo1_2.json: line 10: number out of range'
    'huge_number_in_ads|config/ads.json: line 1: number out of range'
    'scene_linked_to_itself|jogo1_3.json: cannot be opened (Too many levels of symbolic links)'
    'scene_fifo|jogo1_3.json: is a FIFO, not a file'
    'picture_fifo|cenario1_4.png: is a FIFO, not a file'
    'picture_endless|cenario1_4.png: is a character device, not a file'
    'picture_huge|cenario1_4.png is too large: 16384 x 16384 pixels'
    'dead_button|jogo1_2.json: /objects/0/overrides/interface~1seguinte/botaoacao/acao: "interface" has no operation "jogo9_9"'
    'arrow_left_unset|scenes/jogo1_2.json: */templates/game_shell.json: /objects/*: "interface" has no operation ""'
)
failed=0
for c in "${cases[@]}"; do
    name=${c%%|*} want=${c#*|}
    rm -rf "${t:?}"/* && cp -r "$content/." "$t/" && spoil "$name" || { echo "$name: cannot spoil the copy"; exit 1; }
    out=$(timeout 60 "$game" --check --assets "$t" 2>&1)
    rc=$?
    if [ "$rc" != 1 ]; then
        echo "$name: exit $rc (1 expected): $out"
        failed=1
    elif [[ "$out" != *$want* ]]; then  # a * in what is wanted stands for anything
        echo "$name: no \"$want\" in: $out"
        failed=1
    fi
done
exit $failed
