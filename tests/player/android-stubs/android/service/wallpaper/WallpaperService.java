package android.service.wallpaper;

import android.app.Service;
import android.os.Bundle;
import android.view.SurfaceHolder;

/** Stand-in: the engine remembers the holder it was given, as Android's does. */
public abstract class WallpaperService extends Service {
    public abstract Engine onCreateEngine();

    public class Engine {
        private SurfaceHolder holder;
        private boolean visible;

        public Engine() {}

        public SurfaceHolder getSurfaceHolder() {
            return holder;
        }

        public boolean isVisible() {
            return visible;
        }

        public void onCreate(SurfaceHolder surfaceHolder) {
            holder = surfaceHolder;
        }

        public void onDestroy() {}

        public void onVisibilityChanged(boolean visible) {
            this.visible = visible;
        }

        public void onSurfaceCreated(SurfaceHolder holder) {
            this.holder = holder;
        }

        public void onSurfaceChanged(SurfaceHolder holder, int format, int width, int height) {
            this.holder = holder;
        }

        public void onSurfaceDestroyed(SurfaceHolder holder) {}

        public Bundle onCommand(String action, int x, int y, int z, Bundle extras,
                                boolean resultRequested) {
            return null;
        }
    }
}
