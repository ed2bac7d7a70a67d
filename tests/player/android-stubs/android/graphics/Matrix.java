package android.graphics;

/**
 * Stand-in: an affine matrix with Android's pre/post rules. x' = a x + b y + c,
 * y' = d x + e y + f; post operations apply after the matrix.
 */
public class Matrix {
    private double a = 1, b, c, d, e = 1, f;

    public Matrix() {}

    public void reset() {
        a = e = 1;
        b = c = d = f = 0;
    }

    public void setScale(float sx, float sy) {
        reset();
        a = sx;
        e = sy;
    }

    public void setTranslate(float dx, float dy) {
        reset();
        c = dx;
        f = dy;
    }

    public boolean postTranslate(float dx, float dy) {
        c += dx;
        f += dy;
        return true;
    }

    public boolean postScale(float sx, float sy) {
        return concatAfter(sx, 0, 0, 0, sy, 0);
    }

    /** Positive degrees turn clockwise on a screen whose y grows downwards. */
    public boolean postRotate(float degrees) {
        double rad = Math.toRadians(degrees);
        double cos = Math.cos(rad), sin = Math.sin(rad);
        return concatAfter(cos, -sin, 0, sin, cos, 0);
    }

    public boolean postConcat(Matrix other) {
        return concatAfter(other.a, other.b, other.c, other.d, other.e, other.f);
    }

    private boolean concatAfter(double oa, double ob, double oc, double od, double oe, double of) {
        double na = oa * a + ob * d, nb = oa * b + ob * e, nc = oa * c + ob * f + oc;
        double nd = od * a + oe * d, ne = od * b + oe * e, nf = od * c + oe * f + of;
        a = na;
        b = nb;
        c = nc;
        d = nd;
        e = ne;
        f = nf;
        return true;
    }

    public static final int MSCALE_X = 0, MSKEW_X = 1, MTRANS_X = 2, MSKEW_Y = 3, MSCALE_Y = 4,
                            MTRANS_Y = 5, MPERSP_0 = 6, MPERSP_1 = 7, MPERSP_2 = 8;

    public void getValues(float[] values) {
        values[MSCALE_X] = (float)a;
        values[MSKEW_X] = (float)b;
        values[MTRANS_X] = (float)c;
        values[MSKEW_Y] = (float)d;
        values[MSCALE_Y] = (float)e;
        values[MTRANS_Y] = (float)f;
        values[MPERSP_0] = 0;
        values[MPERSP_1] = 0;
        values[MPERSP_2] = 1;
    }

    /** The point x, y mapped; not an Android method. */
    public double[] map(double x, double y) {
        return new double[] {a * x + b * y + c, d * x + e * y + f};
    }

    /** The inverse mapping of the point x, y; not an Android method. */
    public double[] mapInverse(double x, double y) {
        double det = a * e - b * d;
        double px = x - c, py = y - f;
        return new double[] {(e * px - b * py) / det, (a * py - d * px) / det};
    }
}
