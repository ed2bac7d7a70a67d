package lumivane.player;

import android.content.res.AssetManager;
import android.graphics.Bitmap;
import android.graphics.Canvas;
import android.os.Handler;
import android.os.SystemClock;
import android.service.wallpaper.WallpaperService;
import android.view.SurfaceHolder;
import com.lumivane.livewallpaper.ObjectData;
import com.lumivane.livewallpaper.PictureStore;
import com.lumivane.livewallpaper.WallpaperPlayer;
import com.lumivane.livewallpaper.WallpaperScene;
import java.io.File;
import java.lang.reflect.Field;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import lumivane.timing.LayerState;
import lumivane.timing.PlayerUnderTest;

/**
 * The real player (the template's code, translated to JVM classes) on stand-ins of Android:
 * the test moves the clock, delivers the posted ticks and reads back what was drawn.
 */
public final class RecordingPlayer implements PlayerUnderTest {
    private WallpaperService.Engine engine;
    private RecordingCanvas canvas;
    private Holder holder;

    /** A surface whose canvas is a recording canvas (or one the test gives). */
    static final class Holder implements SurfaceHolder {
        Canvas canvas;

        Holder(Canvas canvas) {
            this.canvas = canvas;
        }

        @Override
        public Canvas lockCanvas() {
            return canvas;
        }

        @Override
        public void unlockCanvasAndPost(Canvas posted) {
            if (posted instanceof RecordingCanvas)
                ((RecordingCanvas)posted).posted();
        }
    }

    @Override
    public void start(File assetsDir, int screenWidth, int screenHeight, long clockMs) {
        start(assetsDir, new RecordingCanvas(screenWidth, screenHeight), clockMs);
    }

    /** Starts on any canvas; only a recording canvas gives layers(). */
    public void start(File assetsDir, Canvas surface, long clockMs) {
        Handler.clearAll();
        SystemClock.set(clockMs);
        WallpaperPlayer service = new WallpaperPlayer();
        service.setAssets(new AssetManager(assetsDir));
        engine = service.onCreateEngine();
        canvas = surface instanceof RecordingCanvas ? (RecordingCanvas)surface : null;
        holder = new Holder(surface);
        engine.onCreate(holder);
        engine.onSurfaceCreated(holder);
        engine.onSurfaceChanged(holder, 1, surface.getWidth(), surface.getHeight());
        engine.onVisibilityChanged(true);
    }

    // The clock moves to clockMs and the posted tick, if any, runs there even when the reading
    // lies off the 25 ms grid, so a test chooses the exact millisecond of every tick. A player
    // that stopped ticking because nothing can change does not tick.
    @Override
    public void advanceTo(long clockMs) {
        SystemClock.set(clockMs);
        Handler.runNext();
    }

    @Override
    public void tap(int x, int y) {
        engine.onCommand("android.wallpaper.tap", x, y, 0, null, false);
    }

    public WallpaperService.Engine engine() {
        return engine;
    }

    public RecordingCanvas canvas() {
        return canvas;
    }

    /** A new surface size: the holder gets a new recording canvas. */
    public void resize(int width, int height) {
        canvas = new RecordingCanvas(width, height);
        holder.canvas = canvas;
        engine.onSurfaceChanged(holder, 1, width, height);
    }

    public void destroy() {
        engine.onDestroy();
    }

    @Override
    @SuppressWarnings("unchecked")
    public List<LayerState> layers() {
        List<LayerState> result = new ArrayList<>();
        List<ObjectData> shown = new ArrayList<>();
        for (Object layer : this.<WallpaperScene>field("scene").layers)
            if (((ObjectData)layer).layerShown)
                shown.add((ObjectData)layer);
        Map<String, Bitmap> pictures = this.<PictureStore>field("pictures").pictures;
        List<RecordingCanvas.Draw> draws = canvas.lastFrame();
        for (int i = 0; i < draws.size(); ++i)
            result.add(state(draws.get(i), pictures, i < shown.size() ? shown.get(i) : null));
        return result;
    }

    // The layer as the matrix drew it. The matrix knows the angle only up to whole turns; the
    // player's own angle is reported when it is the same turn.
    private static LayerState state(RecordingCanvas.Draw draw, Map<String, Bitmap> pictures,
                                    ObjectData object) {
        String picture = null;
        for (Map.Entry<String, Bitmap> entry : pictures.entrySet())
            if (entry.getValue() == draw.bitmap)
                picture = entry.getKey();
        double ux = draw.xEnd[0] - draw.origin[0], uy = draw.xEnd[1] - draw.origin[1];
        double vx = draw.yEnd[0] - draw.origin[0], vy = draw.yEnd[1] - draw.origin[1];
        int width = (int)Math.round(Math.hypot(ux, uy));
        int height = (int)Math.round(Math.hypot(vx, vy));
        int left = (int)Math.round(draw.centre[0] - width / 2.0);
        int top = (int)Math.round(draw.centre[1] - height / 2.0);
        int angle = (int)Math.round(Math.toDegrees(Math.atan2(-uy, ux)));
        if (object != null && Math.floorMod(object.layerAngle - angle, 360) == 0)
            angle = object.layerAngle;
        return new LayerState(picture, left, top, width, height, angle, draw.alpha);
    }

    @SuppressWarnings("unchecked")
    private <T> T field(String name) {
        try {
            Field field = engine.getClass().getDeclaredField(name);
            field.setAccessible(true);
            return (T)field.get(engine);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(e);
        }
    }
}
