package android.os;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: posted callbacks wait until the test delivers them with runDue (not an Android
 * method). All handlers share one queue, as all run on the main thread.
 */
public class Handler {
    private static final class Posted {
        final Handler handler;
        final Runnable r;
        final long due;

        Posted(Handler handler, Runnable r, long due) {
            this.handler = handler;
            this.r = r;
            this.due = due;
        }
    }

    private static final List<Posted> queue = new ArrayList<>();

    public Handler() {}

    public final boolean postAtTime(Runnable r, long uptimeMillis) {
        queue.add(new Posted(this, r, uptimeMillis));
        return true;
    }

    public final boolean postDelayed(Runnable r, long delayMillis) {
        return postAtTime(r, SystemClock.uptimeMillis() + delayMillis);
    }

    public final boolean post(Runnable r) {
        return postAtTime(r, SystemClock.uptimeMillis());
    }

    public final void removeCallbacks(Runnable r) {
        queue.removeIf(p -> p.handler == this && p.r == r);
    }

    /** Runs, once each, the callbacks due at or before the clock's time; returns how many ran. */
    public static int runDue() {
        List<Posted> due = new ArrayList<>();
        for (Posted p : queue)
            if (p.due <= SystemClock.uptimeMillis())
                due.add(p);
        queue.removeAll(due);
        for (Posted p : due)
            p.r.run();
        return due.size();
    }

    /**
     * Runs the earliest posted callback now, due or not (not an Android method): a test's tick
     * at a clock reading off the 25 ms grid. Returns whether one ran.
     */
    public static boolean runNext() {
        Posted next = null;
        for (Posted p : queue)
            if (next == null || p.due < next.due)
                next = p;
        if (next == null)
            return false;
        queue.remove(next);
        next.r.run();
        return true;
    }

    /** The earliest time a callback is due, or Long.MAX_VALUE when none is posted. */
    public static long nextDue() {
        long next = Long.MAX_VALUE;
        for (Posted p : queue)
            next = Math.min(next, p.due);
        return next;
    }

    public static void clearAll() {
        queue.clear();
    }
}
