package android.graphics;

public class Paint {
    public static final int FILTER_BITMAP_FLAG = 2;
    public static final int DITHER_FLAG = 4;

    private int flags;
    private int alpha = 255;

    public Paint() {}

    public Paint(int flags) {
        this.flags = flags;
    }

    public int getFlags() {
        return flags;
    }

    /** Android keeps the low 8 bits. */
    public void setAlpha(int a) {
        alpha = a & 0xff;
    }

    public int getAlpha() {
        return alpha;
    }
}
