package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;

/** Stand-in: the packaged assets are the files of one folder. */
public final class AssetManager {
    private final File folder;

    public AssetManager(File folder) {
        this.folder = folder;
    }

    public InputStream open(String fileName) throws IOException {
        File file = new File(folder, fileName);
        if (fileName.isEmpty() || !file.isFile())
            throw new FileNotFoundException(fileName);
        return new FileInputStream(file);
    }

    public String[] list(String path) throws IOException {
        String[] names = new File(folder, path).list();
        if (names == null)
            throw new IOException(path);
        return names;
    }
}
