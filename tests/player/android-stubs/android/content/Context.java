package android.content;

import android.content.res.AssetManager;

/** Stand-in: the one thing the player asks of its context. */
public abstract class Context {
    public abstract AssetManager getAssets();
}
