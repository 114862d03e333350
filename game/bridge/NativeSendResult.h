#pragma once

#include <jni.h>

// Called by the host after each Twitter post with its result, on the main
// thread: the static native method nativeSendResult(boolean) of the host's
// com.MyCompany.lib.twitter.TwitterActivity. Exported from the game library
// under the name the VM looks for; it hands the result to
// SnsPostResultReceiver::twitterPostResult, which the C++ hosts call directly.
extern "C" JNIEXPORT void JNICALL
Java_com_MyCompany_lib_twitter_TwitterActivity_nativeSendResult(JNIEnv* env, jobject thiz, jboolean result);
