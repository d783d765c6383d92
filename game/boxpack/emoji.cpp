// Cycling the mood faces.
#include "game/boxpack/emoji.h"

namespace ck {

// Swaps the visible mood face for the next one in the list of the requested mood, keeping a
// separate position per mood.
void Emoji::Start() {
    if (!alwaysHappy) Next(emojiNeutral, idNeutral);
}

void Emoji::SetState(emojiState state) {
    if (state == emojiState::Good) {
        Next(emojiGood, idGood);
        return;
    }
    if (alwaysHappy) return;
    if (state == emojiState::Neutral)
        Next(emojiNeutral, idNeutral);
    else
        Next(emojiBad, idBad);
}

void Emoji::Next(const std::vector<Ref<GameObject>>& faces, int& id) {
    if (faces.empty()) return;
    // Stepping first turns the initial -1 into face 0; with three faces the order is 0, 1, 2, 0.
    id += 1;
    if (id >= static_cast<int>(faces.size())) id = 0;
    GameObject* face = faces[static_cast<std::size_t>(id)].Get();
    if (!face) return;
    if (GameObject* old = shown.Get(); old && old != face) old->SetActive(false);
    face->SetActive(true);
    shown = face;
}

}  // namespace ck
