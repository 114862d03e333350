#pragma once

// A static method of the host class: its name and its descriptor in the
// JVM's notation, "(Ljava/lang/String;II)V".
struct HostMethod {
    const char* name;
    const char* signature;
};
