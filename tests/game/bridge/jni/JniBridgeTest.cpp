// The host bridge against a real Java VM, created once in this process (a
// process cannot create a second one). The host class is the recording
// dogEvolution compiled by the build; the game library is loaded by the VM
// as the phone's host loads it.

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/bridge/JniBridge.h"
#include "engine/platform/bridge/StaticMethodBridge.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/bridge/LocalNotification.h"
#include "game/bridge/ReviewManager.h"
#include "game/bridge/SNSManager.h"
#include "game/bridge/SnsPostResultReceiver.h"
#include "tests/game/bridge/WrapperCases.h"

using engine::JniBridge;
using engine::StaticMethodBridge;

// Under AddressSanitizer: the VM handles SIGSEGV itself (implicit null checks,
// stack banging), and what it allocates lives as long as the process. These
// hold whatever ASAN_OPTIONS the test runner passes.
extern "C" const char* __asan_default_options() {
    // The first two options leave SIGSEGV to the VM's own handler; the last turns off the leak
    // check at exit.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
extern "C" const char* __lsan_default_suppressions() {
    // Matters only when the runner's options switch leak detection back on: leaks with either VM
    // library on their stack are then ignored.
    return "leak:libjvm.so\nleak:libjava.so\n";
}

namespace {

// The form with slashes, as FindClass wants it. The bridge's log messages show it this way too,
// while ClassLoader.loadClass needs dots.
constexpr const char* kHostClass = "jp/co/kestrano/Tailspring/dogEvolution";

// A call as the Java host recorded it: the method name, then the arguments.
using JavaCall = std::vector<std::u16string>;

// What the VM prints; checked JNI's warnings (a JNI call with an exception
// pending, too many local references) land here.
std::mutex vmOutputMutex;
// Guarded by vmOutputMutex, because the VM may print from threads of its own.
std::string vmOutput;

// Takes the place of the VM's vfprintf, whatever stream the VM names, and returns the length as
// vfprintf does.
jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    // Keeps at most 4095 characters of one message; n still tells its full length.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(vmOutputMutex);
    vmOutput += buffer;
    return n;
}

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(vmOutputMutex);
    std::string taken;
    // Swapping under the lock empties the shared text in the same step, so no message is lost or
    // taken twice.
    taken.swap(vmOutput);
    return taken;
}

// Creates the VM and loads the game library before the first test runs. The members are static so
// that the fixture and the tests can reach them without the object.
class Jvm : public ::testing::Environment {
  public:
    static JavaVM* vm;
    // Belongs to the thread that created the VM, the one the tests run on. Another thread must not
    // use it.
    static JNIEnv* env;
    // The bridge JNI_OnLoad installed when the VM loaded the game library.
    static std::shared_ptr<StaticMethodBridge> onLoadBridge;

    void SetUp() override {
        // The options only point into this string, so it has to live until the VM is created.
        std::string classPath = std::string("-Djava.class.path=") + WANKO_JNI_CLASSES;
        // Checked JNI reports misuse as printed text, and the vfprintf hook brings that text to
        // vmOutput, where a test can fail on it.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the VM does not know makes its creation fail, so the tests cannot run without
        // the checks unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

        // The library is loaded from Java code, because the VM then calls JNI_OnLoad and can bind
        // the library's native methods to the classes of that loader.
        jclass activity = env->FindClass("com/MyCompany/lib/twitter/TwitterActivity");
        ASSERT_NE(activity, nullptr);
        jmethodID load = env->GetStaticMethodID(activity, "loadGameLibrary", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(WANKO_JNI_GAME_LIBRARY);
        env->CallStaticVoidMethod(activity, load, path);
        ASSERT_FALSE(env->ExceptionCheck()) << "System.load(" << WANKO_JNI_GAME_LIBRARY << ") failed";
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(activity);
        // Kept here because each test's SetUp installs a bridge of its own over it.
        onLoadBridge = StaticMethodBridge::getInstance();
    }
};

JavaVM* Jvm::vm = nullptr;
JNIEnv* Jvm::env = nullptr;
std::shared_ptr<StaticMethodBridge> Jvm::onLoadBridge;

// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// Checked JNI wants every call that may throw followed by a check.
void expectNoException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    // Hardly any JNI call is allowed while an exception is pending, so it is cleared before the
    // test goes on.
    env->ExceptionClear();
    ADD_FAILURE() << "a Java exception in the test's own JNI calls";
}

// The length counts UTF-16 units, so 🐶 counts as two. GetStringRegion copies them, which leaves
// nothing to release.
std::u16string readUtf16(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    expectNoException(env);
    return std::u16string(units.begin(), units.end());
}

// The VM's own UTF-8 (modified for NUL and characters outside the BMP).
std::string readVmUtf8(JNIEnv* env, const std::u16string& text) {
    // jchar and char16_t are different types of the same width, so the units are copied one by
    // one.
    std::vector<jchar> units(text.begin(), text.end());
    jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
    expectNoException(env);
    const char* chars = env->GetStringUTFChars(s, nullptr);
    expectNoException(env);
    // Copied before the release, after which chars is no longer valid. A NUL in the text does not
    // cut the copy short, as modified UTF-8 writes it in two non-zero bytes.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    return out;
}

// A local reference to the class `name` loaded through `loader`.
jclass loadClass(JNIEnv* env, jobject loader, const char* name) {
    // FindClass would search the class path and find the full host class, so the loader is asked
    // directly. It takes the name with dots.
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClassMethod =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring binaryName = env->NewStringUTF(name);
    auto clazz = static_cast<jclass>(env->CallObjectMethod(loader, loadClassMethod, binaryName));
    expectNoException(env);
    env->DeleteLocalRef(binaryName);
    env->DeleteLocalRef(loaderClass);
    return clazz;
}

// A global reference to a class loader that sees only the classes of `directory`.
jobject isolatedLoader(JNIEnv* env, const char* directory) {
    jclass loaders = env->FindClass("wanko/jnitest/Loaders");
    jmethodID isolated =
        env->GetStaticMethodID(loaders, "isolated", "(Ljava/lang/String;)Ljava/lang/ClassLoader;");
    jstring path = env->NewStringUTF(directory);
    jobject loader = env->CallStaticObjectMethod(loaders, isolated, path);
    expectNoException(env);
    // The global reference outlives the local one deleted below. The caller must give it back with
    // DeleteGlobalRef.
    jobject global = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(loaders);
    return global;
}

// The calls the host class `clazz` recorded since the last take.
std::vector<JavaCall> takeJavaCalls(JNIEnv* env, jclass clazz) {
    // The descriptor stands for an array of string arrays, one inner array per recorded call.
    jmethodID take = env->GetStaticMethodID(clazz, "takeCalls", "()[[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(clazz, take));
    expectNoException(env);
    std::vector<JavaCall> out;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
        auto call = static_cast<jobjectArray>(env->GetObjectArrayElement(calls, i));
        expectNoException(env);
        JavaCall recorded;
        for (jsize j = 0; j < env->GetArrayLength(call); ++j) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(call, j));
            expectNoException(env);
            recorded.push_back(readUtf16(env, part));
            // Every element fetched makes a new local reference. Reading back the 400 calls of the
            // test with many calls fetches 400 arrays and 1400 strings, which would pile up
            // without these deletions.
            env->DeleteLocalRef(part);
        }
        env->DeleteLocalRef(call);
        out.push_back(std::move(recorded));
    }
    env->DeleteLocalRef(calls);
    return out;
}

// Gives each test a new bridge over the one VM and a host class with known answers and no recorded
// calls, and afterwards fails it for a pending exception or a complaint of the VM.
class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(Jvm::vm, nullptr);
        env_ = Jvm::env;
        host_ = env_->FindClass(kHostClass);
        ASSERT_NE(host_, nullptr);
        // The Java class keeps its static state between tests, so answers, recorded calls and VM
        // output are reset before the bridge is installed.
        answer(true, 0, false);
        takeJavaCalls(env_, host_);
        takeVmOutput();
        StaticMethodBridge::setInstance(std::make_shared<JniBridge>(Jvm::vm));
    }

    void TearDown() override {
        StaticMethodBridge::setInstance(nullptr);
        // A handler may hold references to locals of the test that has just ended.
        SnsPostResultReceiver::setHandler(nullptr);
        EXPECT_FALSE(env_->ExceptionCheck()) << "an exception was left pending";
        // Cleared even after the check has failed, so that one test's exception does not spoil the
        // next.
        env_->ExceptionClear();
        env_->DeleteLocalRef(host_);
        // Taken last, so that warnings from the cleanup above count as well.
        EXPECT_EQ(takeVmOutput(), "") << "the VM's checks complained";
    }

    // Sets what the three queries of the host return from now on. The casts follow the descriptor
    // "(ZIZ)V": boolean, int, boolean.
    void answer(bool online, int tapJoySt, bool tapToReview) {
        jmethodID method = env_->GetStaticMethodID(host_, "answer", "(ZIZ)V");
        env_->CallStaticVoidMethod(host_, method, static_cast<jboolean>(online), static_cast<jint>(tapJoySt),
                                   static_cast<jboolean>(tapToReview));
        expectNoException(env_);
    }

    // The host throws once, at the next call of this method; the calls after that work again.
    void failNextCallOf(const char* name) {
        jmethodID method = env_->GetStaticMethodID(host_, "failNextCallOf", "(Ljava/lang/String;)V");
        jstring text = env_->NewStringUTF(name);
        env_->CallStaticVoidMethod(host_, method, text);
        expectNoException(env_);
        env_->DeleteLocalRef(text);
    }

    std::vector<JavaCall> takeCalls() { return takeJavaCalls(env_, host_); }

    // The recorded call in the VM's UTF-8, for cases without characters
    // outside the BMP.
    std::vector<std::string> inVmUtf8(const JavaCall& call) {
        // Modified UTF-8 writes 🐶 as two surrogates of three bytes each, not as the four bytes of
        // a C++ literal, so such a text would not compare equal.
        std::vector<std::string> out;
        for (const std::u16string& part : call) out.push_back(readVmUtf8(env_, part));
        return out;
    }

    // Puts method and arguments in one row, the shape in which the Java side records them:
    // {"showAd", "0"}.
    static std::vector<std::string> expectedCall(const WrapperCase& wrapper) {
        std::vector<std::string> call{wrapper.method};
        call.insert(call.end(), wrapper.args.begin(), wrapper.args.end());
        return call;
    }

    JNIEnv* env_ = nullptr;
    jclass host_ = nullptr;
};

TEST_F(JniBridgeTest, EveryWrapperReachesItsHostMethodWithItsArguments) {
    for (const WrapperCase& wrapper : everyWrapperCase()) {
        SCOPED_TRACE(wrapper.line);
        wrapper.call();
        // Taken after every wrapper, so a size of one shows that this wrapper made exactly one
        // host call.
        const std::vector<JavaCall> calls = takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(inVmUtf8(calls[0]), expectedCall(wrapper));
    }
}

TEST_F(JniBridgeTest, TextsArriveAsTheirUtf16) {
    struct Case {
        std::string text;
        std::u16string expected;
    };
    // In the fifth text a three-byte character is cut after two bytes and gives a single U+FFFD.
    // In the last, the stray first byte gives one and the dog after it survives.
    const Case cases[] = {
        {"わんこ！ＡＢＣ🐶", u"わんこ！ＡＢＣ🐶"},
        {"🐶🐾", u"\U0001F436\U0001F43E"},
        {"", u""},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        // Broken UTF-8 arrives with U+FFFD in place of each broken part.
        {"ok\xE3\x81", u"ok\uFFFD"},
        {"\xFF\xF0\x9F\x90\xB6", u"\uFFFD🐶"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SNSManager::getInstance()->sendTwitter(c.text);
        // This wrapper takes a C string where the other two take the whole std::string: of "a\0b"
        // the host gets "a" here and all three characters there.
        GoogleAnalyticsManager::sendEvent(c.text.c_str(), "わん");
        LocalNotification::getInstance()->show(c.text, 60, 2);
        const std::vector<JavaCall> calls = takeCalls();
        // A C string ends at its first NUL.
        const std::u16string asCString = c.expected.substr(0, c.expected.find(u'\0'));
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], (JavaCall{u"sendTwitter", c.expected}));
        EXPECT_EQ(calls[1], (JavaCall{u"sendEvent", asCString, u"わん"}));
        EXPECT_EQ(calls[2], (JavaCall{u"showLocalNotification", c.expected, u"60", u"2"}));
    }
}

TEST_F(JniBridgeTest, QueriesAnswerWhatTheHostReturns) {
    struct Case {
        bool online;
        int tapJoySt;
        bool tapToReview;
    };
    // The negative number shows that the sign survives the way back through the bridge.
    for (const Case& c :
         {Case{true, 4, true}, Case{false, 2, false}, Case{true, -7, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.online << " " << c.tapJoySt << " " << c.tapToReview);
        answer(c.online, c.tapJoySt, c.tapToReview);
        EXPECT_EQ(SNSManager::getInstance()->isCheckOnlineOrOffline(), c.online);
        EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), c.tapJoySt);
        EXPECT_EQ(ReviewManager::getInstance()->isTapToReview(), c.tapToReview);
    }
}

TEST_F(JniBridgeTest, AHostClassWithoutSomeMethodsMakesThoseWrappersDoNothing) {
    jobject loader = isolatedLoader(env_, WANKO_JNI_PARTIAL_CLASSES);
    // Given a loader, the bridge must look for the host class there and not on the class path,
    // where the full one is.
    StaticMethodBridge::setInstance(std::make_shared<JniBridge>(Jvm::vm, loader));
    jclass partial = loadClass(env_, loader, "jp.co.kestrano.Tailspring.dogEvolution");
    ASSERT_NE(partial, nullptr);

    // Missing, not static, or there with another descriptor: nothing happens.
    const std::set<std::string> absent = {
        "sendLine",     "getTapJoySt", "isTapToReview",     "isCheckOnlineOrOffline",
        "showAd",       "hideAd",      "sendEvent",         "showAppliPromotion",
        "showAdcrops",  "showTapJoy",  "showCrossRoadIcon", "hideCrossRoadIcon",
        "showAidImage", "exitAidView"};
    for (const WrapperCase& wrapper : everyWrapperCase()) {
        SCOPED_TRACE(wrapper.line);
        wrapper.call();
        // A failed method lookup leaves a Java error pending on this thread; the bridge must have
        // cleared it before returning.
        ASSERT_FALSE(env_->ExceptionCheck());
        const std::vector<JavaCall> calls = takeJavaCalls(env_, partial);
        if (absent.count(wrapper.method)) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(inVmUtf8(calls[0]), expectedCall(wrapper));
        }
    }
    EXPECT_FALSE(SNSManager::getInstance()->isCheckOnlineOrOffline());
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 0);
    EXPECT_FALSE(ReviewManager::getInstance()->isTapToReview());
    // Two classes of one name from different loaders keep separate static state, so the full class
    // would show a call that went astray.
    EXPECT_TRUE(takeCalls().empty()) << "the full host class on the class path was called";

    env_->DeleteLocalRef(partial);
    // Uninstalled first, so that no bridge given this loader is still in use when its reference
    // goes.
    StaticMethodBridge::setInstance(nullptr);
    env_->DeleteGlobalRef(loader);
}

TEST_F(JniBridgeTest, WithoutTheHostClassEveryWrapperDoesNothing) {
    // This loader has no host class at all, so the lookup already fails at the class and not only
    // at the method.
    jobject loader = isolatedLoader(env_, WANKO_JNI_EMPTY_CLASSES);
    StaticMethodBridge::setInstance(std::make_shared<JniBridge>(Jvm::vm, loader));
    for (const WrapperCase& wrapper : everyWrapperCase()) {
        SCOPED_TRACE(wrapper.line);
        wrapper.call();
        ASSERT_FALSE(env_->ExceptionCheck());
    }
    EXPECT_FALSE(SNSManager::getInstance()->isCheckOnlineOrOffline());
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 0);
    EXPECT_FALSE(ReviewManager::getInstance()->isTapToReview());
    EXPECT_TRUE(takeCalls().empty());
    StaticMethodBridge::setInstance(nullptr);
    env_->DeleteGlobalRef(loader);
}

TEST_F(JniBridgeTest, AnExceptionOfTheHostIsLoggedAndClearedAndTheNextCallWorks) {
    // The answers differ from the fallbacks, so a false or 0 below can only come from the
    // exception.
    answer(true, 4, true);
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"sendFacebook", [] { SNSManager::getInstance()->sendFacebook("わん"); }},
        {"isCheckOnlineOrOffline", [] { EXPECT_FALSE(SNSManager::getInstance()->isCheckOnlineOrOffline()); }},
        {"getTapJoySt", [] { EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 0); }},
        {"isTapToReview", [] { EXPECT_FALSE(ReviewManager::getInstance()->isTapToReview()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        failNextCallOf(c.method);
        engine::LogCapture log;
        c.call();
        EXPECT_FALSE(env_->ExceptionCheck());
        // The log names the host class with slashes; after "threw:" comes the exception's own Java
        // text.
        EXPECT_TRUE(log.contains(std::string("host method ") + kHostClass + "." + c.method +
                                 " threw: java.lang.IllegalStateException: host failure in " + c.method))
            << log.text();
    }
    // On the same thread as the four failures, which shows that none of them left an exception
    // behind.
    SNSManager::getInstance()->sendFacebook("次");
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 4);
    const std::vector<JavaCall> calls = takeCalls();
    // The host records a call before it throws, so the four failed calls come first and the two
    // good ones have the indexes 4 and 5.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[4], (JavaCall{u"sendFacebook", u"次"}));
}

TEST_F(JniBridgeTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // Checked JNI complains once a thread holds more local references than
    // it planned for; a leak per call would show here.
    for (int i = 0; i < 200; ++i) {
        GoogleAnalyticsManager::sendEvent("ゲーム画面", "ゲーム_「みせ」ボタン");
        LocalNotification::getInstance()->show("わんこが待ってるよ！！", 604800, 3);
    }
    // Two calls in each of 200 rounds. A complaint about references would land in the VM's output,
    // which TearDown checks.
    EXPECT_EQ(takeCalls().size(), 400u);
}

TEST_F(JniBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForTheCall) {
    // Both bridges are copied into the list before the loop starts, so replacing the installed one
    // inside does not affect it.
    for (const auto& bridge : {StaticMethodBridge::getInstance(), Jvm::onLoadBridge}) {
        StaticMethodBridge::setInstance(bridge);
        // A new thread has no JNIEnv, so the bridge must attach it to the VM first. The join makes
        // sure the call is over before it is read back here.
        std::thread worker([] { GoogleAnalyticsManager::sendAppView("そのた画面"); });
        worker.join();
        EXPECT_EQ(takeCalls(), (std::vector<JavaCall>{{u"sendAppView", u"そのた画面"}}));
    }
}

TEST_F(JniBridgeTest, JniOnLoadInstalledABridgeOverTheLoadingVm) {
    // Also null when loading the library installed no bridge, so one check covers both a missing
    // bridge and one of another type.
    auto* bridge = dynamic_cast<JniBridge*>(Jvm::onLoadBridge.get());
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->getJavaVM(), Jvm::vm);
    StaticMethodBridge::setInstance(Jvm::onLoadBridge);
    AdManager::getInstance()->showAd(AdManager::kAdPosition1);
    EXPECT_EQ(takeCalls(), (std::vector<JavaCall>{{u"showAd", u"1"}}));
}

TEST_F(JniBridgeTest, TheJavaSideTwitterCallbackReachesSnsPostCallbackWithItsResult) {
    jclass activity = env_->FindClass("com/MyCompany/lib/twitter/TwitterActivity");
    ASSERT_NE(activity, nullptr);
    jmethodID report = env_->GetStaticMethodID(activity, "reportPost", "(Z)V");
    struct Case {
        bool posted;
        const char* line;
    };
    for (const Case& c : {Case{true, "android twitter 投稿 成功"}, Case{false, "android twitter失敗"}}) {
        SCOPED_TRACE(c.posted);
        std::vector<std::pair<bool, int>> received;
        // The handler writes to this round's vector by reference and is replaced at the start of
        // the next round, before anything is reported again.
        SnsPostResultReceiver::setHandler(
            [&](bool posted, int kind) { received.emplace_back(posted, kind); });
        engine::LogCapture log;
        env_->CallStaticVoidMethod(activity, report, static_cast<jboolean>(c.posted));
        // Calling a native method that the VM could not bind throws, so this is checked before the
        // results.
        ASSERT_FALSE(env_->ExceptionCheck()) << "the VM did not bind nativeSendResult";
        // The kind is 6 whether the post succeeded or failed; only the first value changes.
        EXPECT_EQ(received, (std::vector<std::pair<bool, int>>{{c.posted, 6}}));
        // Compared whole, so both the order of the two lines and the absence of others count.
        EXPECT_EQ(log.text(),
                  std::string("info: java側から投稿結果の通知を受け取る\ninfo: ") + c.line + "\n");
    }
    env_->DeleteLocalRef(activity);
}

}  // namespace
