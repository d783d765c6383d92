// Plays a random clip of its list when the collection screen features an element.
#pragma once

#include "game/feedback/audio.h"

namespace ck {

class CollectionElementFeatured;

class CollectionElementFeaturedAudio : public Audio {
protected:
    void Awake() override;

private:
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
};

}  // namespace ck
