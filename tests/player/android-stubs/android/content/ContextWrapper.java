package android.content;

import android.content.res.AssetManager;

/** Stand-in: the assets come from the test (setAssets is not an Android method). */
public class ContextWrapper extends Context {
    private AssetManager assets;

    public ContextWrapper(Context base) {}

    @Override
    public AssetManager getAssets() {
        return assets;
    }

    public void setAssets(AssetManager assets) {
        this.assets = assets;
    }
}
