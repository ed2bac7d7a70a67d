package lumivane.tools;

import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.security.GeneralSecurityException;
import java.security.KeyPair;
import java.security.KeyPairGenerator;
import java.security.KeyStore;
import java.security.MessageDigest;
import java.security.cert.Certificate;
import java.security.cert.X509Certificate;
import java.text.SimpleDateFormat;
import java.time.ZonedDateTime;
import java.util.Collections;
import java.util.HexFormat;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * Keystores with signing keys:
 * <pre>
 * -genkey [-v] -keystore K -alias A -keyalg RSA -keysize N -validity DAYS -keypass Q -storepass P
 *         -dname NAME
 * -list -keystore K -storepass P
 * -keypasswd -alias A -keypass OLD -new NEW -storepass P -keystore K
 * </pre>
 * Lines end in CR LF; each entry line of a list starts with its alias and ",". Callers look
 * for "Exception" in the output, so other output never repeats a value or path.
 */
public final class KeyTool {
    private static final String EOL = "\r\n";
    private static final Set<String> VALUE_OPTIONS = Set.of("-keystore", "-alias", "-keyalg",
            "-keysize", "-validity", "-keypass", "-storepass", "-dname", "-new", "-storetype");

    private KeyTool() {}

    public static void main(String[] args) {
        ToolMain.run("KeyTool", args, KeyTool::dispatch);
    }

    private static void dispatch(List<String> arguments, PrintStream out) throws Exception {
        Options args = new Options(arguments, VALUE_OPTIONS);
        if (args.has("-genkey") || args.has("-genkeypair")) {
            generate(args, out);
        } else if (args.has("-list")) {
            list(args, out);
        } else if (args.has("-keypasswd")) {
            changeKeyPassword(args, out);
        } else {
            throw new IllegalArgumentException(
                    "Usage: KeyTool -genkey ... | -list ... | -keypasswd ...");
        }
    }

    private static void generate(Options args, PrintStream out) throws Exception {
        String path = args.required("-keystore");
        String alias = args.required("-alias");
        String storePassword = args.required("-storepass");
        String keyPassword = args.value("-keypass", storePassword);
        String algorithm = args.value("-keyalg", "RSA");
        int keySize = Integer.parseInt(args.value("-keysize", "2048"));
        long days = Long.parseLong(args.value("-validity", "90"));
        String dname = args.required("-dname");
        if (!algorithm.equalsIgnoreCase("RSA")) {
            throw new IllegalArgumentException("Unsupported key algorithm: " + algorithm);
        }
        if (days <= 0) {
            throw new IllegalArgumentException("Validity must be a positive number of days");
        }

        KeyStore store = openOrCreate(path, storePassword);
        if (store.containsAlias(alias)) {
            throw new IllegalArgumentException("Alias <" + alias + "> already exists");
        }
        if (args.has("-v")) {
            out.print("Generating " + keySize + " bit RSA key pair and self-signed certificate "
                      + "(SHA256withRSA) with a validity of " + days + " days" + EOL);
        }
        KeyPairGenerator generator = KeyPairGenerator.getInstance("RSA");
        generator.initialize(keySize);
        KeyPair keys = generator.generateKeyPair();
        byte[] name = DistinguishedName.encode(dname, alias);
        X509Certificate certificate =
                SelfSignedCertificate.create(keys, name, ZonedDateTime.now(), days);
        store.setKeyEntry(alias, keys.getPrivate(), keyPassword.toCharArray(),
                          new Certificate[] {certificate});
        save(store, path, storePassword);
        out.print("Key pair and certificate stored" + EOL);
    }

    private static void list(Options args, PrintStream out) throws Exception {
        KeyStore store = KeyStores.open(args.required("-keystore"),
                                        args.required("-storepass"));
        List<String> aliases = Collections.list(store.aliases());
        StringBuilder text = new StringBuilder();
        text.append("Keystore type: ").append(store.getType().toUpperCase(Locale.ROOT)).append(EOL);
        text.append("Keystore provider: ").append(store.getProvider().getName()).append(EOL);
        text.append(EOL);
        text.append("Your keystore contains ").append(aliases.size())
                .append(aliases.size() == 1 ? " entry" : " entries").append(EOL).append(EOL);
        SimpleDateFormat date = new SimpleDateFormat("yyyy-MM-dd", Locale.ROOT);
        for (String alias : aliases) {
            String kind = store.isKeyEntry(alias) ? "PrivateKeyEntry" : "trustedCertEntry";
            text.append(alias).append(", ").append(date.format(store.getCreationDate(alias)))
                    .append(", ").append(kind).append(",").append(EOL);
            Certificate certificate = store.getCertificate(alias);
            if (certificate != null) {
                text.append("Certificate fingerprint (SHA-256): ")
                        .append(fingerprint(certificate)).append(EOL);
            }
        }
        out.print(text);
    }

    // PKCS12 stores accept a key password of their own, so the old password is proven by
    // opening the key with it, for every store type alike.
    private static void changeKeyPassword(Options args, PrintStream out) throws Exception {
        String path = args.required("-keystore");
        String storePassword = args.required("-storepass");
        String alias = args.required("-alias");
        String oldPassword = args.value("-keypass", storePassword);
        String newPassword = args.required("-new");
        KeyStore store = KeyStores.open(path, storePassword);
        KeyStore.PrivateKeyEntry entry = KeyStores.privateKeyEntry(store, alias, oldPassword);
        if (!newPassword.equals(oldPassword)) {
            store.setEntry(alias, entry,
                           new KeyStore.PasswordProtection(newPassword.toCharArray()));
            save(store, path, storePassword);
        }
        out.print("Key password set" + EOL);
    }

    private static KeyStore openOrCreate(String path, String storePassword)
            throws IOException, GeneralSecurityException {
        if (new File(path).exists()) {
            return KeyStores.open(path, storePassword);
        }
        KeyStore store = KeyStore.getInstance("PKCS12");
        store.load(null, null);
        return store;
    }

    // Written beside the target and moved over it, so a failure never leaves half a keystore.
    private static void save(KeyStore store, String path, String storePassword)
            throws IOException, GeneralSecurityException {
        Path target = new File(path).getAbsoluteFile().toPath();
        Path parent = target.getParent();
        if (parent != null) {
            Files.createDirectories(parent);
        }
        Path temporary = Files.createTempFile(parent, ".keystore", ".tmp");
        try {
            try (OutputStream stream = Files.newOutputStream(temporary)) {
                store.store(stream, storePassword.toCharArray());
            }
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING,
                       StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }

    private static String fingerprint(Certificate certificate) throws GeneralSecurityException {
        byte[] digest = MessageDigest.getInstance("SHA-256").digest(certificate.getEncoded());
        return HexFormat.ofDelimiter(":").withUpperCase().formatHex(digest);
    }
}
