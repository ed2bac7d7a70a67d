// Runs the phone's GIF decoder (its dex translated to JVM classes) on a list of GIF files and
// compares every frame with the PNG frames that the desktop program extracted from the same file.
//
// The case list has one tab-separated line per case: name, GIF file, the pixel bound passed to
// decode, then the expected frames in order; a line without frames expects decode to refuse the
// file. Prints "PASS name" or "FAIL name: reason" per case and exits with 1 when any case fails.

import com.lumivane.livewallpaper.GifDecoder;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;

public final class GifDecoderCheck {
    private GifDecoderCheck() {}

    public static void main(String[] args) throws IOException {
        int failed = 0;
        for (String line : Files.readAllLines(Paths.get(args[0]), StandardCharsets.UTF_8)) {
            if (line.isEmpty())
                continue;
            List<String> fields = Arrays.asList(line.split("\t"));
            String problem = check(fields.get(1), Integer.parseInt(fields.get(2)),
                                   fields.subList(3, fields.size()));
            System.out.println(problem == null ? "PASS " + fields.get(0)
                                               : "FAIL " + fields.get(0) + ": " + problem);
            if (problem != null)
                ++failed;
        }
        System.exit(failed == 0 ? 0 : 1);
    }

    // Null when the decoder's frames equal the expected ones, else what differs first.
    private static String check(String gifFile, int maxPixels, List<String> expected)
        throws IOException {
        GifDecoder gif = GifDecoder.decode(Files.readAllBytes(Paths.get(gifFile)), maxPixels);
        if (gif == null)
            return expected.isEmpty() ? null : "refused, expected " + expected.size() + " frames";
        if (expected.isEmpty())
            return "decoded " + gif.getFrameCount() + " frames, expected a refusal";
        if (gif.getFrameCount() != expected.size())
            return gif.getFrameCount() + " frames, expected " + expected.size();
        for (int i = 0; i < expected.size(); ++i) {
            String problem = compare(gif, i, ImageIO.read(new File(expected.get(i))));
            if (problem != null)
                return "frame " + i + ": " + problem;
        }
        return null;
    }

    private static String compare(GifDecoder gif, int index, BufferedImage picture) {
        int width = gif.getWidth();
        int height = gif.getHeight();
        if (picture.getWidth() != width || picture.getHeight() != height)
            return "size " + width + "x" + height + ", expected " + picture.getWidth() + "x"
                + picture.getHeight();
        int[] frame = gif.getFrame(index);
        if (frame.length != width * height)
            return frame.length + " pixels for a " + width + "x" + height + " screen";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int actual = frame[y * width + x];
                int wanted = picture.getRGB(x, y);
                if (actual != wanted)
                    return String.format("pixel %d,%d is %08x, expected %08x", x, y, actual,
                                         wanted);
            }
        return null;
    }
}
