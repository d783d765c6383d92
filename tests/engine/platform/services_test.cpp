// Services: the local implementation until another is set, swapping, and the reset to local ones.
#include "engine/platform/services.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace ck {
namespace {

// The service the tests ask for. Services needs nothing from it but MakeLocal, which supplies the
// implementation when none has been set.
class Greeter {
public:
    static std::shared_ptr<Greeter> MakeLocal();
    virtual ~Greeter() = default;
    virtual std::string Greet() = 0;
};

class LocalGreeter : public Greeter {
public:
    std::string Greet() override { return "local " + std::to_string(++calls); }

private:
    // Counts the calls on this one object, so the number in the greeting tells objects apart: a
    // fresh one starts at "local 1", a kept one goes on counting.
    int calls = 0;
};

// Defined down here because make_shared needs the complete LocalGreeter, which in turn derives
// from Greeter.
std::shared_ptr<Greeter> Greeter::MakeLocal() {
    return std::make_shared<LocalGreeter>();
}

class PhoneGreeter : public Greeter {
public:
    std::string Greet() override { return "phone"; }
};

TEST(Services, LocalUntilSetThenSwappedAndBackToAFreshLocalOne) {
    // The installed services outlive a single test, so the test starts by dropping whatever is
    // there.
    Services::Reset();
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "local 1");
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "local 2") << "one implementation, kept between calls";

    auto phone = std::make_shared<PhoneGreeter>();
    std::shared_ptr<Greeter> previous = Services::Set<Greeter>(phone);
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "phone");
    // Set hands back the implementation it replaces, which is how a caller can put the former one
    // back later.
    EXPECT_EQ(Services::Set<Greeter>(previous), phone);
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "local 3") << "the one put back is the one taken out";

    Services::Set<Greeter>(nullptr);
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "local 1") << "nullptr installs a fresh local one";

    Services::Set<Greeter>(phone);
    Services::Reset();
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "local 1");
    // Only the test's own pointer remains, so Reset must release its share and not merely hide the
    // service.
    EXPECT_EQ(phone.use_count(), 1) << "the reset let go of the installed one";
}

TEST(Services, SetAfterAResetReturnsNothing) {
    class Fresh : public Greeter {
    public:
        std::string Greet() override { return "fresh"; }
    };
    Services::Reset();
    // After a reset there is no implementation yet, and Set must not create a local one just to
    // return it.
    EXPECT_EQ(Services::Set<Greeter>(std::make_shared<Fresh>()), nullptr);
    EXPECT_EQ(Services::Get<Greeter>().Greet(), "fresh");
    // Keeps this test's implementation from being found by the next test.
    Services::Reset();
}

}  // namespace
}  // namespace ck
