// The Java VM loads the game library with System.loadLibrary and calls
// JNI_OnLoad: from then on the host bridge calls into that VM.

#include <jni.h>

#include <memory>

#include "engine/platform/bridge/JniBridge.h"
#include "game/bridge/HostClass.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The thread that loads the library sees the app's classes; the engine's
    // threads may not, so the bridge loads classes through the host class's
    // own loader when there is one.
    jobject loader = engine::JniBridge::findClassLoader(env, HostClass::kPath);
    engine::StaticMethodBridge::setInstance(std::make_shared<engine::JniBridge>(vm, loader));
    if (loader) env->DeleteLocalRef(loader);
    return JNI_VERSION_1_6;
}
