package lumivane.tools;

import java.io.File;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.security.KeyStore;
import java.security.cert.CertPath;
import java.security.cert.CertificateFactory;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipFile;

/**
 * Signs a JAR or APK in place (JAR signing with SHA-256 digests):
 * <pre>
 * [-verbose] -keystore K -storepass P [-keypass Q] FILE ALIAS
 * </pre>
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
        CertPath chain = CertificateFactory.getInstance("X.509")
                .generateCertPath(Arrays.asList(key.getCertificateChain()));

        boolean verbose = args.has("-verbose");
        jdk.security.jarsigner.JarSigner signer =
                new jdk.security.jarsigner.JarSigner.Builder(key.getPrivateKey(), chain)
                        .digestAlgorithm("SHA-256")
                        .signatureAlgorithm("SHA256withRSA")
                        .signerName(SIGNER_NAME)
                        .eventHandler((action, file) -> {
                            if (verbose) {
                                out.println(String.format("%10s: %s", action, file));
                            }
                        })
                        .build();

        Path target = new File(operands.get(0)).getAbsoluteFile().toPath();
        Path signed = Files.createTempFile(target.getParent(), ".signing", ".tmp");
        try {
            try (ZipFile archive = new ZipFile(target.toFile());
                 OutputStream stream = Files.newOutputStream(signed)) {
                signer.sign(archive, stream);
            }
            Files.move(signed, target, StandardCopyOption.REPLACE_EXISTING,
                       StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(signed);
        }
        out.println("Package signed");
    }
}
