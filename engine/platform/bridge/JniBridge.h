#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/bridge/StaticMethodBridge.h"

namespace engine {

// The static-method call bridge over a Java VM.
//
// Classes are found by their slash path ("jp/example/Host") and kept as global
// references; each method found is cached per class, name and descriptor, so
// only the first call of a method looks it up. A failed lookup is not cached
// and leaves no exception pending. Texts are converted from UTF-8 to UTF-16
// and made with NewString, so characters outside the Basic Multilingual Plane
// arrive whole (NewStringUTF expects the VM's modified UTF-8, not UTF-8). Every
// local reference made is deleted before the call returns; an exception thrown
// by a host method is logged and cleared.
//
// Any thread may call: a thread that is not attached to the VM is attached
// and detached again when it ends.
class JniBridge : public StaticMethodBridge {
  public:
    // `classLoader` (a java.lang.ClassLoader, may be null): when given,
    // classes are loaded through it instead of FindClass, which sees only the
    // classes of the calling thread's context (on a thread the VM did not
    // start, the system class path).
    explicit JniBridge(JavaVM* vm, jobject classLoader = nullptr);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    JavaVM* getJavaVM() const { return vm_; }
    // The calling thread's environment, attaching the thread when needed;
    // null when the VM refuses.
    JNIEnv* getEnv() const;

    bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                             const char* signature) override;

    // A new local Java string holding `text` (UTF-8), or null (nothing
    // pending) when the VM could not make it.
    static jstring newString(JNIEnv* env, std::string_view text);
    // The text of a Java string as UTF-8; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // The class loader of the class `className` as FindClass sees it from the
    // calling thread: a new local reference, or null (nothing pending) when
    // the class is not there or the loader is the bootstrap one.
    static jobject findClassLoader(JNIEnv* env, const char* className);
    // Clears a pending exception; when `context` is not null, logs it as
    // "<context>: <the exception's toString()>". True when one was pending.
    static bool clearException(JNIEnv* env, const char* context);

  protected:
    BridgeValue invokeStaticMethod(const MethodInfo& info, std::span<const BridgeValue> args) override;

  private:
    struct Method {
        jclass clazz;  // a global reference held by classes_
        jmethodID id;
    };

    // A global reference to the class, cached; null when it is not there.
    jclass findClass(JNIEnv* env, const std::string& className);
    jclass loadClass(JNIEnv* env, const std::string& className);

    JavaVM* vm_;
    jobject classLoader_ = nullptr;
    jmethodID loadClassMethod_ = nullptr;

    // Guards the two caches only; no JNI call is made while it is held, since
    // a class initialiser may call back into the bridge.
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;
    // Entries are never removed while the bridge lives: a MethodInfo's handle
    // points at one.
    std::map<std::string, Method> methods_;
};

}  // namespace engine
