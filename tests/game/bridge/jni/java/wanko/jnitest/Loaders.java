package wanko.jnitest;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/** Class loaders for the JNI tests. */
public final class Loaders {
    private Loaders() {}

    /** Loads classes from `directory` only (and the platform's own). */
    public static ClassLoader isolated(String directory) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(directory).toURI().toURL()}, null);
    }
}
