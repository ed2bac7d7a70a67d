package android.graphics;

/** Stand-in: draws nothing; tests derive canvases that record or paint. */
public class Canvas {
    public Canvas() {}

    public int getWidth() {
        return 0;
    }

    public int getHeight() {
        return 0;
    }

    public void drawColor(int color) {}

    public void drawBitmap(Bitmap bitmap, Rect src, RectF dst, Paint paint) {}

    public void drawBitmap(Bitmap bitmap, Matrix matrix, Paint paint) {}
}
