package jp.co.kestrano.Tailspring;

import wanko.jnitest.Recorder;

/**
 * An older host class: some methods are missing, others are there under
 * another descriptor or are not static. The rest record their calls.
 */
public final class dogEvolution {
    private static final Recorder calls = new Recorder();

    private dogEvolution() {}

    private static void record(String name, Object... args) { calls.record(name, args); }

    // sendLine, getTapJoySt, isTapToReview and most ad methods are missing.
    public static void sendTwitter(String text) { record("sendTwitter", text); }
    public static void sendFacebook(String text) { record("sendFacebook", text); }

    // There, but not as the game calls them.
    public static int isCheckOnlineOrOffline() { record("isCheckOnlineOrOffline"); return 1; }
    public void showAd(int position) { record("showAd", position); }
    public static void hideAd(long position) { record("hideAd", position); }
    public static void sendEvent(String category) { record("sendEvent", category); }

    public static void showSelfAd() { record("showSelfAd"); }
    public static void setTapJoySt() { record("setTapJoySt"); }
    public static void showLocalNotification(String text, int delay, int id) {
        record("showLocalNotification", text, delay, id);
    }
    public static void cancelLocalNotification(int id) { record("cancelLocalNotification", id); }
    public static void sendAppView(String screen) { record("sendAppView", screen); }
    public static void showReview() { record("showReview"); }

    public static String[][] takeCalls() { return calls.take(); }
}
