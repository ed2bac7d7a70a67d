package lumivane.tools;

import com.android.apksig.ApkSigner;

import java.io.File;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.security.KeyStore;
import java.security.cert.Certificate;
import java.security.cert.X509Certificate;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * Signs an APK in place with the JAR signature (v1) and APK Signature Schemes v2 and v3:
 * <pre>
 * [-verbose] -keystore K -storepass P [-keypass Q] FILE ALIAS
 * </pre>
 * The v2 and v3 signatures cover the whole file, so the package must be aligned before it
 * comes here; uncompressed entries keep their 4-byte alignment in the signed result.
 */
public final class JarSigner {
    // Signature files are META-INF/CERT.SF and META-INF/CERT.RSA, as Android tools name them.
    private static final String SIGNER_NAME = "CERT";
    private static final Set<String> VALUE_OPTIONS = Set.of("-keystore", "-storepass", "-keypass");

    private JarSigner() {}

    public static void main(String[] args) {
        ToolMain.run("JarSigner", args, JarSigner::sign);
    }

    private static void sign(List<String> arguments, PrintStream out) throws Exception {
        Options args = new Options(arguments, VALUE_OPTIONS);
        List<String> operands = args.operands();
        if (operands.size() != 2) {
            throw new IllegalArgumentException(
                    "Usage: JarSigner [-verbose] -keystore K -storepass P [-keypass Q] FILE ALIAS");
        }
        String storePassword = args.required("-storepass");
        KeyStore store = KeyStores.open(args.required("-keystore"), storePassword);
        KeyStore.PrivateKeyEntry key = KeyStores.privateKeyEntry(
                store, operands.get(1), args.value("-keypass", storePassword));
        List<X509Certificate> chain = new ArrayList<>();
        for (Certificate certificate : key.getCertificateChain()) {
            chain.add((X509Certificate) certificate);
        }
        ApkSigner.SignerConfig signer =
                new ApkSigner.SignerConfig.Builder(SIGNER_NAME, key.getPrivateKey(), chain).build();

        Path target = new File(operands.get(0)).getAbsoluteFile().toPath();
        Path signed = Files.createTempFile(target.getParent(), ".signing", ".tmp");
        try {
            new ApkSigner.Builder(List.of(signer))
                    .setInputApk(target.toFile())
                    .setOutputApk(signed.toFile())
                    .setV1SigningEnabled(true)
                    .setV2SigningEnabled(true)
                    .setV3SigningEnabled(true)
                    .setV4SigningEnabled(false)
                    .setCreatedBy("Lumivane")
                    .build()
                    .sign();
            Files.move(signed, target, StandardCopyOption.REPLACE_EXISTING,
                       StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(signed);
        }
        if (args.has("-verbose")) {
            out.println("Signed with the JAR signature and APK Signature Schemes v2 and v3");
        }
        out.println("Package signed");
    }
}
