package android.os;

/** Stand-in: the test sets the clock (set is not an Android method). */
public final class SystemClock {
    private static long now;

    private SystemClock() {}

    public static long uptimeMillis() {
        return now;
    }

    public static void set(long millis) {
        now = millis;
    }
}
