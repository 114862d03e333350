// The game library loaded as a phone's host activity loads it: a Java VM,
// created in this process, loads libwanko_game with System.load, which runs
// JNI_OnLoad. The game then launches with no host of its own (the activity
// gives none), and its host calls reach the Java host class.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/platform/bridge/JniBridge.h"
#include "engine/platform/bridge/StaticMethodBridge.h"
#include "tests/support/GameHarness.h"

namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;

void check(JNIEnv* e) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "a Java exception in the test's own JNI calls";
}

// The names of the methods the Java host class was called with since the last take.
std::vector<std::string> takeJavaMethodNames() {
    jclass host = env->FindClass("jp/co/kestrano/Tailspring/dogEvolution");
    check(env);
    jmethodID take = env->GetStaticMethodID(host, "takeCalls", "()[[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(host, take));
    check(env);
    std::vector<std::string> names;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto call = static_cast<jobjectArray>(env->GetObjectArrayElement(calls, i));
        auto name = static_cast<jstring>(env->GetObjectArrayElement(call, 0));
        const char* chars = env->GetStringUTFChars(name, nullptr);
        names.emplace_back(chars);
        env->ReleaseStringUTFChars(name, chars);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(host);
    return names;
}

bool called(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names) {
        if (n == name) return true;
    }
    return false;
}

TEST(GameLaunchJni, TheBridgeOfJniOnLoadCarriesTheGamesHostCallsAfterLaunch) {
    std::string classPath = std::string("-Djava.class.path=") + WANKO_JNI_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

    jclass activity = env->FindClass("com/MyCompany/lib/twitter/TwitterActivity");
    ASSERT_NE(activity, nullptr);
    jmethodID load = env->GetStaticMethodID(activity, "loadGameLibrary", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(WANKO_GAME_LIBRARY);
    env->CallStaticVoidMethod(activity, load, path);
    ASSERT_FALSE(env->ExceptionCheck()) << "System.load(" << WANKO_GAME_LIBRARY << ") failed";
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(activity);
    const auto onLoad = engine::StaticMethodBridge::getInstance();
    ASSERT_NE(dynamic_cast<engine::JniBridge*>(onLoad.get()), nullptr)
        << "JNI_OnLoad installed no JNI bridge";

    GameHarness::Options noHost;
    noHost.desktopHost = false;
    GameHarness game(noHost);
    ASSERT_TRUE(game.set("Story", "false")) << game.lastError();
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(engine::StaticMethodBridge::getInstance(), onLoad);
    // The game screen asks for its banner; going away schedules the reminders.
    game.away(3600);
    game.step(1.0);
    std::vector<std::string> calls = takeJavaMethodNames();
    EXPECT_TRUE(called(calls, "showAd")) << "the game's banner request did not reach Java";
    EXPECT_TRUE(called(calls, "showLocalNotification")) << "the reminders did not reach Java";

    // A restart keeps the activity's bridge too.
    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_EQ(engine::StaticMethodBridge::getInstance(), onLoad);
    game.away(3600);
    EXPECT_TRUE(called(takeJavaMethodNames(), "showLocalNotification"));
}

}  // namespace
