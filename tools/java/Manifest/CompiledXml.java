package lumivane.tools;

import java.io.ByteArrayOutputStream;
import java.nio.BufferUnderflowException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.List;

/**
 * A compiled Android XML file: its string pool, read and rewritten, and every other chunk
 * (resource map, namespaces, elements) kept byte for byte. Strings are referred to by index
 * only, so the other chunks stay valid when strings change.
 */
final class CompiledXml {
    private static final int XML_TYPE = 0x0003;
    private static final int CHUNK_HEADER_SIZE = 8;

    private final byte[] fileHeader;
    private final List<Object> chunks = new ArrayList<>(); // StringPool or byte[]
    private StringPool strings;

    private CompiledXml(byte[] fileHeader) {
        this.fileHeader = fileHeader;
    }

    /**
     * Reads a compiled XML file; a file that is not one, however damaged, raises
     * IllegalArgumentException with a message starting "Not a valid compiled XML file".
     */
    static CompiledXml read(byte[] file) {
        try {
            return parse(file);
        } catch (IndexOutOfBoundsException | BufferUnderflowException | NegativeArraySizeException e) {
            // A length or offset inside the file points where no data is.
            throw new IllegalArgumentException("Not a valid compiled XML file: its data is damaged");
        }
    }

    private static CompiledXml parse(byte[] file) {
        ByteBuffer buffer = ByteBuffer.wrap(file).order(ByteOrder.LITTLE_ENDIAN);
        StringPool.require(file.length >= CHUNK_HEADER_SIZE, "the file is too short");
        int type = buffer.getShort(0) & 0xFFFF;
        int headerSize = buffer.getShort(2) & 0xFFFF;
        long size = buffer.getInt(4) & 0xFFFFFFFFL;
        StringPool.require(type == XML_TYPE, "it does not start with an XML chunk");
        StringPool.require(headerSize >= CHUNK_HEADER_SIZE && size >= headerSize
                           && size <= file.length, "bad file size");

        byte[] header = new byte[headerSize];
        buffer.get(0, header);
        CompiledXml xml = new CompiledXml(header);
        int at = headerSize;
        while (at < size) {
            StringPool.require(size - at >= CHUNK_HEADER_SIZE, "a chunk is cut off");
            int chunkType = buffer.getShort(at) & 0xFFFF;
            long chunkSize = buffer.getInt(at + 4) & 0xFFFFFFFFL;
            StringPool.require(chunkSize >= CHUNK_HEADER_SIZE && at + chunkSize <= size,
                               "a chunk runs past the end of the file");
            if (chunkType == StringPool.TYPE && xml.strings == null) {
                buffer.position(at);
                xml.strings = new StringPool(buffer, (int) chunkSize);
                xml.chunks.add(xml.strings);
            } else {
                byte[] chunk = new byte[(int) chunkSize];
                buffer.get(at, chunk);
                xml.chunks.add(chunk);
            }
            at += (int) chunkSize;
        }
        StringPool.require(xml.strings != null, "it has no string pool");
        return xml;
    }

    StringPool strings() {
        return strings;
    }

    byte[] write() {
        ByteArrayOutputStream body = new ByteArrayOutputStream();
        for (Object chunk : chunks) {
            body.writeBytes(chunk instanceof StringPool ? ((StringPool) chunk).write() : (byte[]) chunk);
        }
        ByteBuffer out = ByteBuffer.allocate(fileHeader.length + body.size())
                .order(ByteOrder.LITTLE_ENDIAN);
        out.put(fileHeader);
        out.putInt(4, out.capacity());
        out.put(body.toByteArray());
        return out.array();
    }
}
