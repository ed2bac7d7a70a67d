package lumivane.player;

import java.awt.Color;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;

/** A packaged wallpaper written into a folder: pictures and the description wallpaper.xml. */
final class Design {
    /** One object element; every attribute can be set or removed. */
    static final class Obj {
        final Map<String, Map<String, String>> elements = new LinkedHashMap<>();
        final List<String> frames = new ArrayList<>();

        Obj() {
            element("basic", "left=10 top=20 width=20 height=10 basicImage=a.png transparency=100 "
                                 + "appearType=0 appearTime=0 maintainPosition=False "
                                 + "disappearAfterAllEnd=False");
            element("animation", "activity=False animationType=1 afterEnd=1 gifFile= interval=4");
            for (String effect : new String[] {"rotate", "move", "resize", "fade"})
                element(effect, "activity=False interval=4 step=1 afterEnd=0");
        }

        private void element(String name, String attributes) {
            Map<String, String> values = new LinkedHashMap<>();
            for (String pair : attributes.split(" ")) {
                String[] kv = pair.split("=", -1);
                values.put(kv[0], kv[1]);
            }
            elements.put(name, values);
        }

        /** Sets attributes of one element, "name=value name=value". */
        Obj set(String element, String attributes) {
            for (String pair : attributes.split(" ")) {
                String[] kv = pair.split("=", -1);
                elements.get(element).put(kv[0], kv[1]);
            }
            return this;
        }

        Obj remove(String element, String attribute) {
            elements.get(element).remove(attribute);
            return this;
        }

        Obj frames(String... names) {
            frames.addAll(List.of(names));
            return this;
        }

        String xml() {
            StringBuilder xml = new StringBuilder("<object>");
            for (Map.Entry<String, Map<String, String>> element : elements.entrySet()) {
                xml.append('<').append(element.getKey());
                for (Map.Entry<String, String> a : element.getValue().entrySet())
                    xml.append(' ')
                        .append(a.getKey())
                        .append("=\"")
                        .append(a.getValue())
                        .append('"');
                if (!element.getKey().equals("animation")) {
                    xml.append("/>");
                    continue;
                }
                xml.append("><frames>");
                for (String frame : frames)
                    xml.append("<frame><![CDATA[").append(frame).append("]]></frame>");
                xml.append("</frames></animation>");
            }
            return xml.append("</object>").toString();
        }
    }

    final File folder;
    final List<Obj> objects = new ArrayList<>();

    Design(File folder) throws IOException {
        this.folder = folder;
        Files.createDirectories(folder.toPath());
    }

    Obj add() {
        Obj object = new Obj();
        objects.add(object);
        return object;
    }

    Design picture(String name, int width, int height, Color color) throws IOException {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setRGB(x, y, color.getRGB());
        ImageIO.write(image, "png", new File(folder, name));
        return this;
    }

    Design file(String name, byte[] content) throws IOException {
        Files.write(new File(folder, name).toPath(), content);
        return this;
    }

    static String description(String background, List<Obj> objects) {
        StringBuilder xml = new StringBuilder("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
        xml.append("<wallpaper><background><![CDATA[")
            .append(background)
            .append("]]></background><objects>");
        for (Obj object : objects)
            xml.append(object.xml());
        return xml.append("</objects></wallpaper>").toString();
    }

    /** Writes wallpaper.xml and returns the folder. */
    File write() throws IOException {
        Files.writeString(new File(folder, "wallpaper.xml").toPath(),
                          description("background.png", objects), StandardCharsets.UTF_8);
        return folder;
    }
}
