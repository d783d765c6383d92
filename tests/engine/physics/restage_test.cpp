// Restage against Bullet's own setAabb: two broadphases fed the same proxies and the same steps, one
// handed every unchanged trigger's bounds through setAabb and the other through Restage, must be in
// the same state after every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/detail/world.h"

namespace ck::physics_detail {
namespace {

struct Side {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<btVector3> lo, hi;

    Side() { broadphase.setVelocityPrediction(0.0f); }
    ~Side() {
        for (btBroadphaseProxy* p : proxies)
            broadphase.destroyProxy(p, &dispatcher);
    }
    void Add(const btVector3& min, const btVector3& max) {
        proxies.push_back(broadphase.createProxy(min, max, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
        lo.push_back(min);
        hi.push_back(max);
    }

    // The stage lists, the counters and the pairs, as one text to compare.
    std::string State() const {
        std::string s;
        for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
            s += "stage " + std::to_string(stage) + ":";
            for (const btDbvtProxy* p = broadphase.m_stageRoots[stage]; p; p = p->links[1])
                s += " " + std::to_string(p->getUid());
            s += "\n";
        }
        s += "current " + std::to_string(broadphase.m_stageCurrent) + " calls " +
             std::to_string(broadphase.m_updates_call) + " done " +
             std::to_string(broadphase.m_updates_done) + "\npairs:";
        const auto& pairs = broadphase.m_paircache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            s += " " + std::to_string(pairs[i].m_pProxy0->getUid()) + "-" +
                 std::to_string(pairs[i].m_pProxy1->getUid());
        return s;
    }
};

TEST(Restage, DoesWhatSetAabbDoesWithUnchangedBoundsAndNothingOtherwise) {
    Side bullet, ours;
    // A row of movers and a few still boxes across their way.
    for (Side* side : {&bullet, &ours}) {
        for (int i = 0; i < 12; ++i)
            side->Add(btVector3(i * 1.5f, 0, 0), btVector3(i * 1.5f + 1, 1, 1));
        for (int i = 0; i < 3; ++i)
            side->Add(btVector3(-2, 0, 6.0f + i * 4), btVector3(20, 1, 7.0f + i * 4));
    }
    int restaged = 0, refused = 0;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int i = 0; i < 12; ++i) {
            // Movers renew their bounds now and then, some only every few steps, and one is left
            // alone long enough to reach the still set, from which it must come back through setAabb.
            const bool renew = (step + i) % (3 + i % 4) == 0;
            const bool skip = i == 5 && step % 10 < 4;
            if (skip) continue;
            for (Side* side : {&bullet, &ours}) {
                if (renew) {
                    side->lo[i] += btVector3(0, 0, 0.8f);
                    side->hi[i] += btVector3(0, 0, 0.8f);
                }
            }
            bullet.broadphase.setAabb(bullet.proxies[i], bullet.lo[i], bullet.hi[i], &bullet.dispatcher);
            if (Restage(ours.broadphase, ours.proxies[i], ours.lo[i], ours.hi[i])) {
                ++restaged;
                EXPECT_FALSE(renew) << "mover " << i << ": new bounds are setAabb's work";
            } else {
                ++refused;
                ours.broadphase.setAabb(ours.proxies[i], ours.lo[i], ours.hi[i], &ours.dispatcher);
            }
        }
        bullet.broadphase.calculateOverlappingPairs(&bullet.dispatcher);
        ours.broadphase.calculateOverlappingPairs(&ours.dispatcher);
        ASSERT_EQ(ours.State(), bullet.State());
    }
    EXPECT_GT(restaged, 300);
    EXPECT_GT(refused, 100);
    EXPECT_GT(bullet.broadphase.m_paircache->getNumOverlappingPairs(), 0);
}

}  // namespace
}  // namespace ck::physics_detail
