package lumivane.tools;

import java.util.ArrayList;
import java.util.List;
import javax.security.auth.x500.X500Principal;

/**
 * The subject name of a new certificate, as DER. The program writes it as
 * "CN = c OU = u O = o L = l ST = s C = n " (values may hold blanks, any may be empty; empty ones
 * are left out of the certificate); the usual X.500 form ("CN=c, O=o") is accepted as well.
 */
final class DistinguishedName {
    private static final String[] KEYS = {"CN", "OU", "O", "L", "ST", "C"};
    private static final String[] OIDS = {
        "2.5.4.3", "2.5.4.11", "2.5.4.10", "2.5.4.7", "2.5.4.8", "2.5.4.6"};
    private static final String COUNTRY_OID = "2.5.4.6";

    private DistinguishedName() {}

    /** The encoded name; when text names nothing at all, a name with commonName fallback. */
    static byte[] encode(String text, String fallbackCommonName) {
        List<String[]> parts = parseSpaced(text);
        if (parts == null) {
            return new X500Principal(text).getEncoded();
        }
        if (parts.isEmpty()) {
            parts.add(new String[] {OIDS[0], fallbackCommonName});
        }
        // A Name lists its parts from the most general (country) to the most specific.
        byte[][] rdns = new byte[parts.size()][];
        for (int i = 0; i < rdns.length; i++) {
            String[] part = parts.get(parts.size() - 1 - i);
            int tag = part[0].equals(COUNTRY_OID) && isPrintable(part[1]) ? Der.PRINTABLE_STRING
                                                                         : Der.UTF8_STRING;
            rdns[i] = Der.set(Der.sequence(Der.objectId(part[0]), Der.text(tag, part[1])));
        }
        return Der.sequence(rdns);
    }

    /** {oid, value} pairs of "CN = a OU = b ...", or null when text is not of that form. */
    private static List<String[]> parseSpaced(String text) {
        List<String[]> parts = new ArrayList<>();
        int valueStart = -1;
        int searchFrom = 0;
        for (int k = 0; k <= KEYS.length; k++) {
            int marker = text.length();
            int markerLength = 0;
            if (k < KEYS.length) {
                String key = (k == 0 ? "" : " ") + KEYS[k] + " =";
                marker = k == 0 ? (text.startsWith(key) ? 0 : -1) : text.indexOf(key, searchFrom);
                markerLength = key.length();
            }
            if (marker < 0) {
                return null;
            }
            if (k > 0) {
                String value = text.substring(valueStart, marker).trim();
                if (!value.isEmpty()) {
                    parts.add(new String[] {OIDS[k - 1], value});
                }
            }
            searchFrom = marker + markerLength;
            valueStart = searchFrom;
        }
        return parts;
    }

    private static boolean isPrintable(String value) {
        return value.matches("[A-Za-z0-9 '()+,\\-./:=?]*");
    }
}
