/*
 * Turns the JVM's boolean into a C++ bool and passes the post result on.
 */
#include "game/bridge/NativeSendResult.h"

#include "game/bridge/SnsPostResultReceiver.h"

extern "C" JNIEXPORT void JNICALL
Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult(JNIEnv*, jobject, jboolean result) {
    // A jboolean is a byte: any value but JNI_FALSE counts as posted.
    SnsPostResultReceiver::twitterPostResult(result != JNI_FALSE);
}
