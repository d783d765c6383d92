// The event CollectionElementFeaturedAudio answers.
#include "game/feedback/collection_element_featured_audio.h"

#include "game/core/events.h"

namespace ck {

// Subscribes to CollectionElementFeatured and plays on each one, whichever element it was. This
// Awake replaces the base's, so Audio's setup happens only through the explicit call.
void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    subscriptions +=
        CollectionElementFeatured::AddListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
            this);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}

}  // namespace ck
