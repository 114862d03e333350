/*
 * Finds and calls static Java methods through JNI. A lookup checks the descriptor, then the method
 * cache, and only then asks the VM for the class and method id; the cached entry becomes the
 * handle that an invocation uses. An invocation runs in three stages: convert the arguments, call,
 * and release the strings made. JNI forbids most calls while an exception is pending, so failures
 * pass through clearException before work goes on. The caches are shared between threads under one
 * mutex, while each thread obtains its own JNIEnv.
 */
#include "engine/platform/bridge/JniBridge.h"

#include <climits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/bridge/Utf16.h"

namespace engine {

namespace {

// Detaches the thread from the VM when the thread ends, if the bridge
// attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

// One per thread. Its vm stays null on threads the VM already knew, such as Java's own, so those
// are not detached here.
thread_local ThreadAttachment attachment;

// The newline keeps the parts apart: "ab" with "c" and "a" with "bc" give different keys. No
// argument may be null; describeMethod has checked that before the call.
std::string methodKey(const char* className, const char* methodName, const char* signature) {
    return std::string(className) + '\n' + methodName + '\n' + signature;
}

// Must be called with no exception pending, because it makes JNI calls itself. It falls back to
// "an exception" when toString cannot be found, throws or returns null.
std::string describeThrowable(JNIEnv* env, jthrowable throwable) {
    std::string text = "an exception";
    jclass clazz = env->GetObjectClass(throwable);
    jmethodID toString = env->GetMethodID(clazz, "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
    } else {
        auto description = static_cast<jstring>(env->CallObjectMethod(throwable, toString));
        // toString is Java code and may throw in turn; that second exception is cleared so that
        // none is left for the caller.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (description) {
            text = JniBridge::toUtf8(env, description);
        }
        if (description) env->DeleteLocalRef(description);
    }
    env->DeleteLocalRef(clazz);
    return text;
}

}  // namespace

// When any step here fails, classLoader_ stays null and findClass falls back to FindClass.
JniBridge::JniBridge(JavaVM* vm, jobject classLoader) : vm_(vm) {
    if (!classLoader) return;
    JNIEnv* env = getEnv();
    if (!env) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaderClass) {
        clearException(env, "java.lang.ClassLoader");
        return;
    }
    // The method id outlives the local class reference deleted below, since java.lang.ClassLoader
    // is never unloaded.
    loadClassMethod_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClassMethod_) clearException(env, "java.lang.ClassLoader.loadClass");
    env->DeleteLocalRef(loaderClass);
    // The reference passed in may be a local one, valid only for the current native call, so a
    // global one is kept. It is made only once loadClass is found: a non-null classLoader_ implies
    // a usable loadClassMethod_.
    if (loadClassMethod_) classLoader_ = env->NewGlobalRef(classLoader);
}

// Global references can be deleted only through an environment, so this may attach the destroying
// thread. The classes in methods_ are the same references as in classes_ and are freed once, here.
JniBridge::~JniBridge() {
    JNIEnv* env = getEnv();
    if (!env) return;
    for (auto& [name, clazz] : classes_) env->DeleteGlobalRef(clazz);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

JNIEnv* JniBridge::getEnv() const {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; another status, such as an unsupported
    // JNI version, means no environment.
    if (status != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // forms.
    if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Set only after a successful attach, so the thread's end detaches exactly what was attached
    // here.
    attachment.vm = vm_;
    return env;
}

bool JniBridge::getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = MethodInfo{};
    if (!describeMethod(info, className, methodName, signature)) return false;
    const std::string key = methodKey(className, methodName, signature);
    {
        // The lock ends with this block: findClass below takes the same mutex, which is not
        // recursive, and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = methods_.find(key);
        if (it != methods_.end()) {
            info.handle = &it->second;
            return true;
        }
    }
    JNIEnv* env = getEnv();
    jclass clazz = env ? findClass(env, className) : nullptr;
    jmethodID id = clazz ? env->GetStaticMethodID(clazz, methodName, signature) : nullptr;
    if (!id) {
        // A missing method leaves a NoSuchMethodError pending; missing is
        // not an error for the caller.
        if (env) clearException(env, nullptr);
        // describeMethod has already filled in the names, so they are wiped again to leave a
        // failed lookup empty.
        info = MethodInfo{};
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // If another thread added the same method between the two locks, emplace keeps that entry and
    // the handle points at it. Map nodes do not move on later insertions, so the address holds.
    auto it = methods_.emplace(key, Method{clazz, id}).first;
    info.handle = &it->second;
    return true;
}

jclass JniBridge::findClass(JNIEnv* env, const std::string& className) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = classes_.find(className);
        if (it != classes_.end()) return it->second;
    }
    jclass local = classLoader_ ? loadClass(env, className) : env->FindClass(className.c_str());
    if (!local) {
        clearException(env, nullptr);
        return nullptr;
    }
    // A local reference dies with the native call or the thread's attachment; the cache needs one
    // that lasts and is valid on every thread.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        clearException(env, nullptr);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, inserted] = classes_.emplace(className, global);
    // Another thread may have cached the class meanwhile. Its reference wins and the surplus one
    // is dropped, so every Method shares the reference in classes_.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

jclass JniBridge::loadClass(JNIEnv* env, const std::string& className) {
    // ClassLoader.loadClass expects dots where FindClass expects slashes: "jp/example/Host"
    // becomes "jp.example.Host".
    std::string binaryName = className;
    for (char& c : binaryName) {
        if (c == '/') c = '.';
    }
    jstring name = newString(env, binaryName);
    if (!name) return nullptr;
    auto clazz = static_cast<jclass>(env->CallObjectMethod(classLoader_, loadClassMethod_, name));
    // ClassNotFoundException: the class is not there.
    const bool missing = clearException(env, nullptr);
    env->DeleteLocalRef(name);
    if (missing && clazz) env->DeleteLocalRef(clazz);
    return missing ? nullptr : clazz;
}

BridgeValue JniBridge::invokeStaticMethod(const MethodInfo& info, std::span<const BridgeValue> args) {
    JNIEnv* env = getEnv();
    if (!env) return {};
    const auto* method = static_cast<const Method*>(info.handle);

    // Convert: every text becomes a local Java string for this call only.
    std::vector<jvalue> values(args.size());
    // Records each string made, so that those converted before a failure are released too.
    std::vector<jstring> strings;
    bool converted = true;
    // Stops at the first argument that fails; the method is then not called with a partly filled
    // list.
    for (std::size_t i = 0; i < args.size() && converted; ++i) {
        switch (args[i].type()) {
            case BridgeValue::Type::Int:
                values[i].i = args[i].intValue();
                break;
            case BridgeValue::Type::Boolean:
                values[i].z = args[i].boolValue() ? JNI_TRUE : JNI_FALSE;
                break;
            case BridgeValue::Type::String:
                values[i].l = newString(env, args[i].text());
                converted = values[i].l != nullptr;
                if (converted) strings.push_back(static_cast<jstring>(values[i].l));
                break;
            case BridgeValue::Type::Void:
                converted = false;
                break;
        }
    }

    // Call.
    BridgeValue answer;
    if (converted) {
        const std::string context = "host method " + info.className + "." + info.methodName + " threw";
        switch (info.signature.returnType()) {
            case BridgeValue::Type::Boolean: {
                // The result means nothing if the method threw, so the exception is checked before
                // the result is used.
                const jboolean result =
                    env->CallStaticBooleanMethodA(method->clazz, method->id, values.data());
                if (!clearException(env, context.c_str())) answer = BridgeValue(result == JNI_TRUE);
                break;
            }
            case BridgeValue::Type::Int: {
                const jint result = env->CallStaticIntMethodA(method->clazz, method->id, values.data());
                if (!clearException(env, context.c_str())) answer = BridgeValue(static_cast<int>(result));
                break;
            }
            case BridgeValue::Type::Void:
            // MethodSignature::parse refuses a String result, so a parsed descriptor reaches this
            // branch only for V.
            case BridgeValue::Type::String:
                env->CallStaticVoidMethodA(method->clazz, method->id, values.data());
                clearException(env, context.c_str());
                break;
        }
    } else {
        Log::error("host method %s.%s: a text could not be converted", info.className.c_str(),
                   info.methodName.c_str());
    }

    // Release.
    for (jstring s : strings) env->DeleteLocalRef(s);
    return answer;
}

jstring JniBridge::newString(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = Utf16::fromUtf8(text);
    // NewString takes a signed 32-bit length, which a longer text would overflow.
    if (utf16.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    // jchar and char16_t are both 16-bit code units but distinct types: copy
    // rather than cast. An empty text still passes a valid pointer.
    std::vector<jchar> units(utf16.begin(), utf16.end());
    // The extra zero is not part of the string: the length passed below leaves it out.
    units.push_back(0);
    jstring s = env->NewString(units.data(), static_cast<jsize>(utf16.size()));
    if (!s) clearException(env, "NewString");
    return s;
}

std::string JniBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    // The extra unit keeps the buffer non-empty for a text of length 0. GetStringRegion copies
    // into it, so there is nothing to release afterwards.
    std::vector<jchar> units(static_cast<std::size_t>(length) + 1);
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env, "GetStringRegion")) return {};
    return Utf16::toUtf8(std::u16string(units.begin(), units.begin() + length));
}

// Asks the class object itself for its loader. The result suits the constructor's classLoader,
// which takes its own global reference; the local one stays the caller's to delete.
jobject JniBridge::findClassLoader(JNIEnv* env, const char* className) {
    jclass clazz = env->FindClass(className);
    if (!clazz) {
        clearException(env, nullptr);
        return nullptr;
    }
    jobject loader = nullptr;
    // The class of a class object is java.lang.Class, which declares getClassLoader.
    jclass classClass = env->GetObjectClass(clazz);
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (getClassLoader) {
        loader = env->CallObjectMethod(clazz, getClassLoader);
        if (clearException(env, "java.lang.Class.getClassLoader")) loader = nullptr;
    } else {
        clearException(env, "java.lang.Class.getClassLoader");
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(clazz);
    return loader;
}

bool JniBridge::clearException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) return false;
    if (!context) {
        env->ExceptionClear();
        return true;
    }
    // The order matters: the throwable must be fetched before clearing, which forgets it, and
    // cleared before describeThrowable makes further JNI calls.
    jthrowable throwable = env->ExceptionOccurred();
    env->ExceptionClear();
    const std::string description = throwable ? describeThrowable(env, throwable) : "an exception";
    if (throwable) env->DeleteLocalRef(throwable);
    Log::error("%s: %s", context, description.c_str());
    return true;
}

}  // namespace engine
