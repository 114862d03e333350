package wanko.jnitest;

import java.util.ArrayList;
import java.util.List;

/** The calls a test host class received: each its method name, then its arguments as strings. */
public final class Recorder {
    private final List<String[]> calls = new ArrayList<>();

    public void record(String name, Object... args) {
        String[] call = new String[args.length + 1];
        call[0] = name;
        for (int i = 0; i < args.length; ++i) {
            call[i + 1] = String.valueOf(args[i]);
        }
        calls.add(call);
    }

    /** The calls since the last take. */
    public String[][] take() {
        String[][] taken = calls.toArray(new String[0][]);
        calls.clear();
        return taken;
    }
}
