package android.graphics;

/** Stand-in: a picture held as ARGB pixels, not premultiplied. */
public final class Bitmap {
    public enum Config { ALPHA_8, RGB_565, ARGB_4444, ARGB_8888 }

    private final int width;
    private final int height;
    private final int[] pixels;
    private boolean recycled;

    Bitmap(int[] pixels, int width, int height) {
        this.width = width;
        this.height = height;
        this.pixels = pixels;
    }

    public static Bitmap createBitmap(int[] colors, int width, int height, Config config) {
        if (width <= 0 || height <= 0 || colors.length < width * height)
            throw new IllegalArgumentException("bad bitmap size");
        return new Bitmap(colors.clone(), width, height);
    }

    public int getWidth() {
        return width;
    }

    public int getHeight() {
        return height;
    }

    public int getPixel(int x, int y) {
        if (recycled)
            throw new IllegalStateException("recycled bitmap");
        return pixels[y * width + x];
    }

    public void recycle() {
        recycled = true;
    }

    public boolean isRecycled() {
        return recycled;
    }
}
