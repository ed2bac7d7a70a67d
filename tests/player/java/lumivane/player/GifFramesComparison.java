package lumivane.player;

import android.content.res.AssetManager;
import android.graphics.Bitmap;
import com.lumivane.livewallpaper.PictureStore;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import javax.imageio.ImageIO;

/**
 * The player's frames of a GIF equal, pixel for pixel, the frames the desktop extracts from it.
 * Arguments: the GIF file, the folder of the desktop's frames (0.png, 1.png, ...).
 */
public final class GifFramesComparison {
    public static void main(String[] args) throws Exception {
        File assets = Files.createTempDirectory("lumivane-gif").toFile();
        Files.copy(new File(args[0]).toPath(), new File(assets, "gif1.gif").toPath(),
                   StandardCopyOption.REPLACE_EXISTING);
        PictureStore store = new PictureStore(new AssetManager(assets));
        String[] frames = store.gifFrames("gif1.gif");
        File reference = new File(args[1]);
        int failures = 0;
        int expected = reference.list().length;
        if (frames.length != expected) {
            System.out.println("FAILED: " + frames.length + " frames, the desktop has " + expected);
            ++failures;
        }
        for (int k = 0; k < Math.min(frames.length, expected); ++k)
            if (!same(store.get(frames[k]), ImageIO.read(new File(reference, k + ".png")))) {
                System.out.println("FAILED: frame " + k + " differs from the desktop's");
                ++failures;
            }
        PlayerHostTest.deleteTree(assets);
        System.out.println(failures == 0 ? frames.length + " frames equal" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // Equal colours where a pixel shows at all; fully transparent pixels only need to be so.
    static boolean same(Bitmap frame, BufferedImage desktop) {
        if (frame == null || frame.getWidth() != desktop.getWidth() ||
            frame.getHeight() != desktop.getHeight())
            return false;
        for (int y = 0; y < desktop.getHeight(); ++y)
            for (int x = 0; x < desktop.getWidth(); ++x) {
                int a = frame.getPixel(x, y), b = desktop.getRGB(x, y);
                if ((a >>> 24) == 0 && (b >>> 24) == 0)
                    continue;
                if (a != b)
                    return false;
            }
        return true;
    }
}
