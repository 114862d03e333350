// The static-method call bridge without a VM: descriptors, the checks every
// call goes through, a function-table host and no host at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/bridge/FunctionTableBridge.h"
#include "engine/platform/bridge/MethodSignature.h"
#include "engine/platform/bridge/NoHostBridge.h"
#include "engine/platform/bridge/StaticMethodBridge.h"
#include "engine/platform/bridge/StaticMethodCall.h"

using engine::BridgeValue;
using engine::FunctionTableBridge;
using engine::LogCapture;
using engine::MethodSignature;
using engine::NoHostBridge;
using engine::StaticMethodBridge;
using engine::StaticMethodCall;

namespace {

using Type = BridgeValue::Type;

// Besides the types, the parsed signature must give back the descriptor text unchanged.
TEST(MethodSignatureTest, ParsesTheTypesTheBridgeCarries) {
    struct Case {
        const char* descriptor;
        std::vector<Type> parameters;
        Type result;
    };
    const Case cases[] = {
        {"()V", {}, Type::Void},
        {"()Z", {}, Type::Boolean},
        {"()I", {}, Type::Int},
        {"(Ljava/lang/String;II)V", {Type::String, Type::Int, Type::Int}, Type::Void},
        {"(Ljava/lang/String;Ljava/lang/String;)V", {Type::String, Type::String}, Type::Void},
        {"(ZI)I", {Type::Boolean, Type::Int}, Type::Int},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        std::optional<MethodSignature> signature = MethodSignature::parse(c.descriptor);
        ASSERT_TRUE(signature);
        EXPECT_EQ(signature->parameterTypes(), c.parameters);
        EXPECT_EQ(signature->returnType(), c.result);
        EXPECT_EQ(signature->descriptor(), c.descriptor);
    }
}

// Some of these are valid Java but not carried, such as J (long) or an array. A String is accepted
// as a parameter, as the test above shows, but refused as a result. Others are broken: a missing
// bracket, a class name without its semicolon, or text after the return type.
TEST(MethodSignatureTest, RefusesMalformedDescriptorsAndTypesItCannotCarry) {
    for (const char* descriptor : {"", "V", "()", "(I", "I)V", "(J)V", "(Ljava/lang/Object;)V",
                                   "(Ljava/lang/String)V", "()Ljava/lang/String;", "()VV", "([I)V"}) {
        SCOPED_TRACE(descriptor);
        std::string error;
        EXPECT_FALSE(MethodSignature::parse(descriptor, &error));
        // The message must quote the refused descriptor; for the empty one that means a bare pair
        // of quotes.
        EXPECT_NE(error.find(std::string("\"") + descriptor + "\""), std::string::npos) << error;
    }
}

// Registers three host methods in a function table. The table is not the current bridge until a
// test installs it, so tests can also use it directly.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table_ = std::make_shared<FunctionTableBridge>();
        // Writes each call down as text/number, for instance "わん/1", so a test can see both that
        // the call arrived and with which arguments. It captures the fixture and must not be
        // called after the fixture is gone.
        table_->registerStaticMethod("host/Host", "show", "(Ljava/lang/String;I)V", [this](auto args) {
            calls_.push_back(std::string(args[0].text()) + "/" + std::to_string(args[1].intValue()));
            return BridgeValue{};
        });
        table_->registerStaticMethod("host/Host", "count", "()I", [](auto) { return BridgeValue(7); });
        // Declared to answer a boolean but answers an int, to exercise the check on results.
        table_->registerStaticMethod("host/Host", "broken", "()Z", [](auto) { return BridgeValue(7); });
    }
    // The current bridge is global and would otherwise keep the table, with its captured fixture
    // pointer, past the end of the test.
    void TearDown() override { StaticMethodBridge::setInstance(nullptr); }

    std::shared_ptr<FunctionTableBridge> table_;
    std::vector<std::string> calls_;
};

TEST_F(BridgeTest, LookupNeedsClassNameAndDescriptorExactly) {
    StaticMethodBridge::MethodInfo info;
    EXPECT_TRUE(table_->getStaticMethodInfo(info, "host/Host", "show", "(Ljava/lang/String;I)V"));
    EXPECT_EQ(info.methodName, "show");
    // A successful lookup is paired with a release, which resets the handle to null.
    table_->releaseMethodInfo(info);
    EXPECT_EQ(info.handle, nullptr);

    struct Case {
        const char* className;
        const char* methodName;
        const char* signature;
    };
    // Each row spoils one part of a valid lookup: the class, the method, the parameters, the
    // return type, and last a null class name.
    const Case misses[] = {
        {"host/Other", "show", "(Ljava/lang/String;I)V"}, {"host/Host", "hide", "(Ljava/lang/String;I)V"},
        {"host/Host", "show", "(Ljava/lang/String;)V"},   {"host/Host", "count", "()Z"},
        {nullptr, "show", "(Ljava/lang/String;I)V"},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(std::string(c.className ? c.className : "null") + "." + c.methodName + c.signature);
        EXPECT_FALSE(table_->getStaticMethodInfo(info, c.className, c.methodName, c.signature));
        // A failed lookup leaves a null handle, so there is nothing to release.
        EXPECT_EQ(info.handle, nullptr);
    }
}

TEST_F(BridgeTest, ACallThatDoesNotMatchTheDescriptorIsLoggedAndNotMade) {
    StaticMethodBridge::setInstance(table_);
    // Looked up after the table is installed, as the lookup goes to the bridge current at that
    // time.
    StaticMethodCall show("host/Host", "show", "(Ljava/lang/String;I)V");
    StaticMethodCall count("host/Host", "count", "()I");
    ASSERT_TRUE(show.found() && count.found());
    // Begins after the lookups, so what it captures comes from the calls below.
    LogCapture log;

    // Four mismatches in turn: an argument missing, the two swapped, a boolean where an int
    // belongs, and right arguments but a boolean result asked of a void method.
    show.callVoid({"わん"});
    show.callVoid({1, "わん"});
    show.callVoid({"わん", true});
    EXPECT_FALSE(show.callBoolean({"わん", 1}));
    EXPECT_TRUE(calls_.empty());
    // Comes from the third call; the message names the types actually passed beside the declared
    // descriptor.
    EXPECT_TRUE(
        log.contains("host method host/Host.show(Ljava/lang/String;I)V called as show(String, boolean)"))
        << log.text();

    // The same object still works after its refused calls.
    show.callVoid({"わん", 1});
    EXPECT_EQ(calls_, std::vector<std::string>{"わん/1"});
    EXPECT_EQ(count.callInt(), 7);
}

// Registering such a method succeeds, because the type of the answer is not known until the method
// runs. The int 7 is not converted to true; the caller gets false.
TEST_F(BridgeTest, AnAnswerOfTheWrongTypeIsLoggedAndReadsAsFalse) {
    StaticMethodBridge::setInstance(table_);
    LogCapture log;
    StaticMethodCall broken("host/Host", "broken", "()Z");
    EXPECT_FALSE(broken.callBoolean());
    EXPECT_TRUE(log.contains("host/Host.broken()Z answered a int")) << log.text();
}

// The descriptor is checked at registration, so the mistake shows up there and not at the first
// call.
TEST_F(BridgeTest, ADescriptorTheBridgeCannotCarryIsRefusedWhenRegistered) {
    LogCapture log;
    EXPECT_FALSE(
        table_->registerStaticMethod("host/Host", "wide", "(J)V", [](auto) { return BridgeValue{}; }));
    EXPECT_TRUE(log.contains("host method host/Host.wide")) << log.text();
}

// Removing a bridge doesn't leave a null instance: getInstance() gives a NoHostBridge, on which
// lookups simply find nothing.
TEST_F(BridgeTest, TheCurrentBridgeIsNoHostUntilOneIsInstalledAndAfterItIsRemoved) {
    StaticMethodBridge::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<NoHostBridge*>(StaticMethodBridge::getInstance().get()), nullptr);
    StaticMethodBridge::setInstance(table_);
    EXPECT_EQ(StaticMethodBridge::getInstance(), table_);
    EXPECT_TRUE(StaticMethodCall("host/Host", "count", "()I").found());
    StaticMethodBridge::setInstance(nullptr);
    EXPECT_FALSE(StaticMethodCall("host/Host", "count", "()I").found());
}

TEST_F(BridgeTest, ANullTextIsPassedAsTheEmptyText) {
    StaticMethodBridge::setInstance(table_);
    // A variable gives the null the type const char*, the same as an ordinary text argument.
    const char* none = nullptr;
    StaticMethodCall("host/Host", "show", "(Ljava/lang/String;I)V").callVoid({none, 2});
    EXPECT_EQ(calls_, std::vector<std::string>{"/2"});
}

}  // namespace
