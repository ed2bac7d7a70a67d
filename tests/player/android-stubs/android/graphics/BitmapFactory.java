package android.graphics;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.InputStream;
import javax.imageio.ImageIO;

/** Stand-in: decodes with ImageIO; inSampleSize keeps every n-th pixel, as a power of two. */
public final class BitmapFactory {
    public static class Options {
        public boolean inJustDecodeBounds;
        public int inSampleSize;
        public int outWidth;
        public int outHeight;

        public Options() {}
    }

    private BitmapFactory() {}

    public static Bitmap decodeStream(InputStream is) {
        return decodeStream(is, null, null);
    }

    public static Bitmap decodeStream(InputStream is, Rect outPadding, Options opts) {
        BufferedImage image;
        try {
            image = ImageIO.read(is);
        } catch (IOException e) {
            return null;
        }
        if (opts != null) {
            opts.outWidth = image == null ? -1 : image.getWidth();
            opts.outHeight = image == null ? -1 : image.getHeight();
        }
        if (image == null || (opts != null && opts.inJustDecodeBounds))
            return null;
        int sample = 1;
        while (opts != null && sample * 2 <= opts.inSampleSize)
            sample *= 2;
        int width = Math.max(1, image.getWidth() / sample);
        int height = Math.max(1, image.getHeight() / sample);
        int[] pixels = new int[width * height];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = image.getRGB(x * sample, y * sample);
        if (opts != null) {
            opts.outWidth = width;
            opts.outHeight = height;
        }
        return new Bitmap(pixels, width, height);
    }
}
