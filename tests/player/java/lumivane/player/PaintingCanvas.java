package lumivane.player;

import android.graphics.Bitmap;
import android.graphics.Matrix;
import android.graphics.Paint;
import android.graphics.Rect;
import android.graphics.RectF;
import java.awt.AlphaComposite;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.AffineTransform;
import java.awt.image.BufferedImage;
import java.util.IdentityHashMap;
import java.util.Map;

/** A recording canvas that also really paints, onto a BufferedImage, with bilinear filtering. */
public final class PaintingCanvas extends RecordingCanvas {
    private final BufferedImage image;
    private final Map<Bitmap, BufferedImage> pictures = new IdentityHashMap<>();

    public PaintingCanvas(int width, int height) {
        super(width, height);
        image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB_PRE);
    }

    public BufferedImage image() {
        return image;
    }

    @Override
    public void drawColor(int color) {
        super.drawColor(color);
        Graphics2D g = image.createGraphics();
        g.setComposite(AlphaComposite.Src);
        g.setColor(new Color(color, true));
        g.fillRect(0, 0, image.getWidth(), image.getHeight());
        g.dispose();
    }

    @Override
    public void drawBitmap(Bitmap bitmap, Rect src, RectF dst, Paint paint) {
        super.drawBitmap(bitmap, src, dst, paint);
        AffineTransform t =
            new AffineTransform((dst.right - dst.left) / bitmap.getWidth(), 0, 0,
                                (dst.bottom - dst.top) / bitmap.getHeight(), dst.left, dst.top);
        paint(bitmap, t, paint.getAlpha());
    }

    @Override
    public void drawBitmap(Bitmap bitmap, Matrix matrix, Paint paint) {
        super.drawBitmap(bitmap, matrix, paint);
        float[] v = new float[9];
        matrix.getValues(v);
        paint(bitmap,
              new AffineTransform(v[Matrix.MSCALE_X], v[Matrix.MSKEW_Y], v[Matrix.MSKEW_X],
                                  v[Matrix.MSCALE_Y], v[Matrix.MTRANS_X], v[Matrix.MTRANS_Y]),
              paint.getAlpha());
    }

    private void paint(Bitmap bitmap, AffineTransform transform, int alpha) {
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_INTERPOLATION,
                           RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setComposite(AlphaComposite.getInstance(AlphaComposite.SRC_OVER, alpha / 255f));
        g.drawImage(picture(bitmap), transform, null);
        g.dispose();
    }

    private BufferedImage picture(Bitmap bitmap) {
        return pictures.computeIfAbsent(bitmap, b -> {
            BufferedImage picture =
                new BufferedImage(b.getWidth(), b.getHeight(), BufferedImage.TYPE_INT_ARGB);
            for (int y = 0; y < b.getHeight(); ++y)
                for (int x = 0; x < b.getWidth(); ++x)
                    picture.setRGB(x, y, b.getPixel(x, y));
            return picture;
        });
    }
}
