package lumivane.player;

import android.graphics.Bitmap;
import android.graphics.Canvas;
import android.graphics.Matrix;
import android.graphics.Paint;
import android.graphics.Rect;
import android.graphics.RectF;
import java.util.ArrayList;
import java.util.List;

/** A canvas that keeps what the last frame drew: each layer's picture, mapping and opacity. */
public class RecordingCanvas extends Canvas {
    /** One drawBitmap call with a matrix. */
    public static final class Draw {
        public final Bitmap bitmap;
        public final double[] origin, xEnd, yEnd, centre; // mapped picture corners and centre
        public final int alpha;

        Draw(Bitmap bitmap, Matrix matrix, int alpha) {
            this.bitmap = bitmap;
            double w = bitmap.getWidth(), h = bitmap.getHeight();
            origin = matrix.map(0, 0);
            xEnd = matrix.map(w, 0);
            yEnd = matrix.map(0, h);
            centre = matrix.map(w / 2, h / 2);
            this.alpha = alpha;
        }
    }

    private final int width, height;
    private List<Draw> drawing = new ArrayList<>();
    private List<Draw> lastFrame = new ArrayList<>();
    private Bitmap background;
    private RectF backgroundRect;
    public int frames; // frames posted so far

    public RecordingCanvas(int width, int height) {
        this.width = width;
        this.height = height;
    }

    @Override
    public int getWidth() {
        return width;
    }

    @Override
    public int getHeight() {
        return height;
    }

    @Override
    public void drawColor(int color) {
        drawing = new ArrayList<>();
        background = null;
    }

    @Override
    public void drawBitmap(Bitmap bitmap, Rect src, RectF dst, Paint paint) {
        background = bitmap;
        backgroundRect = new RectF(dst.left, dst.top, dst.right, dst.bottom);
    }

    @Override
    public void drawBitmap(Bitmap bitmap, Matrix matrix, Paint paint) {
        drawing.add(new Draw(bitmap, matrix, paint.getAlpha()));
    }

    /** Called when the frame is posted. */
    void posted() {
        lastFrame = drawing;
        ++frames;
    }

    public List<Draw> lastFrame() {
        return lastFrame;
    }

    public Bitmap background() {
        return background;
    }

    public RectF backgroundRect() {
        return backgroundRect;
    }
}
