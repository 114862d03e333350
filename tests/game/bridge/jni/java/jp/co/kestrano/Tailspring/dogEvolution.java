package jp.co.kestrano.Tailspring;

import wanko.jnitest.Recorder;

/**
 * The host class as the JNI tests see it: every static method the game calls,
 * each recording its name and arguments. Queries answer what the test set.
 */
public final class dogEvolution {
    private static final Recorder calls = new Recorder();
    private static boolean online = true;
    private static int tapJoySt = 0;
    private static boolean tapToReview = false;
    private static String failing = null;

    private dogEvolution() {}

    private static void record(String name, Object... args) {
        calls.record(name, args);
        if (name.equals(failing)) {
            failing = null;
            throw new IllegalStateException("host failure in " + name);
        }
    }

    public static void sendTwitter(String text) { record("sendTwitter", text); }
    public static void sendFacebook(String text) { record("sendFacebook", text); }
    public static void sendLine(String text) { record("sendLine", text); }
    public static boolean isCheckOnlineOrOffline() { record("isCheckOnlineOrOffline"); return online; }

    public static void showAd(int position) { record("showAd", position); }
    public static void hideAd(int position) { record("hideAd", position); }
    public static void showSelfAd() { record("showSelfAd"); }
    public static void showAppliPromotion() { record("showAppliPromotion"); }
    public static void showAdcrops() { record("showAdcrops"); }
    public static void showTapJoy() { record("showTapJoy"); }
    public static int getTapJoySt() { record("getTapJoySt"); return tapJoySt; }
    public static void setTapJoySt() { record("setTapJoySt"); }
    public static void showCrossRoadIcon() { record("showCrossRoadIcon"); }
    public static void hideCrossRoadIcon() { record("hideCrossRoadIcon"); }
    public static void showAidImage() { record("showAidImage"); }
    public static void exitAidView() { record("exitAidView"); }

    public static void showLocalNotification(String text, int delay, int id) {
        record("showLocalNotification", text, delay, id);
    }
    public static void cancelLocalNotification(int id) { record("cancelLocalNotification", id); }

    public static void sendAppView(String screen) { record("sendAppView", screen); }
    public static void sendEvent(String category, String action) { record("sendEvent", category, action); }

    public static void showReview() { record("showReview"); }
    public static boolean isTapToReview() { record("isTapToReview"); return tapToReview; }

    // For the tests.

    /** The calls since the last take: each the method name, then the arguments as strings. */
    public static String[][] takeCalls() { return calls.take(); }

    public static void answer(boolean isOnline, int tapJoyState, boolean tappedToReview) {
        online = isOnline;
        tapJoySt = tapJoyState;
        tapToReview = tappedToReview;
    }

    /** The next call of the method `name` records itself and then throws. */
    public static void failNextCallOf(String name) { failing = name; }
}
