package com.MyCompany.lib.twitter;

/** The host's Twitter activity as far as the game sees it: it reports each post to the game library. */
public final class TwitterActivity {
    private TwitterActivity() {}

    private static native void nativeSendResult(boolean result);

    /** Loads the game library the way the host does, so the VM binds the native method by its name. */
    public static void loadGameLibrary(String path) { System.load(path); }

    public static void reportPost(boolean posted) { nativeSendResult(posted); }
}
