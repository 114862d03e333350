/*
 * Receives the result of a Twitter post from Java, logs it and passes it to SnsPostResultReceiver.
 * The exported function's name encodes the Java class and method, so renaming it breaks the link.
 */
#include "game/bridge/NativeSendResult.h"

#include "engine/base/Log.h"
#include "game/bridge/SnsPostResultReceiver.h"

namespace {

// The share kind of Twitter.
constexpr int kShareKindTwitter = 6;

}  // namespace

extern "C" JNIEXPORT void JNICALL
Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult(JNIEnv*, jobject, jboolean result) {
    // Any nonzero jboolean counts as posted.
    const bool posted = result != JNI_FALSE;
    engine::Log::info("java側から投稿結果の通知を受け取る");
    if (posted) {
        engine::Log::info("android twitter 投稿 成功");
    } else {
        engine::Log::info("android twitter失敗");
    }
    // In the game: ActionChangeLayer::sharedActionChangeLayer()->snsPostCallback(posted, 6).
    SnsPostResultReceiver::snsPostCallback(posted, kShareKindTwitter);
}
