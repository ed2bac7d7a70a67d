package lumivane.timing;

import java.util.Objects;

/**
 * How one layer is drawn: its picture (packaged file name, "gifN.gif#frame" for a GIF frame),
 * the stretched rectangle, the angle in degrees (positive counter-clockwise) and alpha 0..255.
 */
public final class LayerState {
    public final String picture;
    public final int left, top, width, height, angle, alpha;

    public LayerState(String picture, int left, int top, int width, int height, int angle,
                      int alpha) {
        this.picture = picture;
        this.left = left;
        this.top = top;
        this.width = width;
        this.height = height;
        this.angle = angle;
        this.alpha = alpha;
    }

    /** Reads the table's form: "picture left top width height angle alpha". */
    public static LayerState parse(String text) {
        String[] words = text.trim().split("\\s+");
        if (words.length != 7)
            throw new IllegalArgumentException("a layer needs 7 values: " + text);
        int[] values = new int[6];
        for (int i = 0; i < 6; i++)
            values[i] = Integer.parseInt(words[i + 1]);
        return new LayerState(words[0], values[0], values[1], values[2], values[3], values[4],
                              values[5]);
    }

    @Override
    public boolean equals(Object other) {
        if (!(other instanceof LayerState))
            return false;
        LayerState that = (LayerState) other;
        return picture.equals(that.picture) && left == that.left && top == that.top
            && width == that.width && height == that.height && angle == that.angle
            && alpha == that.alpha;
    }

    @Override
    public int hashCode() {
        return Objects.hash(picture, left, top, width, height, angle, alpha);
    }

    /** The table's form, so a difference reads like the table. */
    @Override
    public String toString() {
        return picture + " " + left + " " + top + " " + width + " " + height + " " + angle + " "
            + alpha;
    }
}
