package lumivane.tools;

import java.io.ByteArrayInputStream;
import java.math.BigInteger;
import java.security.GeneralSecurityException;
import java.security.KeyPair;
import java.security.SecureRandom;
import java.security.Signature;
import java.security.cert.CertificateFactory;
import java.security.cert.X509Certificate;
import java.time.ZoneOffset;
import java.time.ZonedDateTime;
import java.time.format.DateTimeFormatter;

/** Writes a self-signed X.509 certificate (SHA-256 with RSA) for a key pair. */
final class SelfSignedCertificate {
    private static final String SHA256_WITH_RSA = "1.2.840.113549.1.1.11";
    private static final DateTimeFormatter UTC_TIME = DateTimeFormatter.ofPattern("yyMMddHHmmss'Z'");
    private static final DateTimeFormatter GENERALIZED_TIME =
            DateTimeFormatter.ofPattern("yyyyMMddHHmmss'Z'");

    private SelfSignedCertificate() {}

    static X509Certificate create(KeyPair keys, byte[] name, ZonedDateTime notBefore, long days)
            throws GeneralSecurityException {
        byte[] algorithm = Der.sequence(Der.objectId(SHA256_WITH_RSA), Der.nullValue());
        ZonedDateTime start = notBefore.withZoneSameInstant(ZoneOffset.UTC).withNano(0);
        byte[] validity = Der.sequence(time(start), time(start.plusDays(days)));
        // Version 1: the certificate carries no extensions.
        byte[] toBeSigned = Der.sequence(Der.integer(serialNumber()), algorithm, name, validity,
                                         name, keys.getPublic().getEncoded());

        Signature signer = Signature.getInstance("SHA256withRSA");
        signer.initSign(keys.getPrivate());
        signer.update(toBeSigned);
        byte[] certificate = Der.sequence(toBeSigned, algorithm, Der.bitString(signer.sign()));

        CertificateFactory factory = CertificateFactory.getInstance("X.509");
        X509Certificate parsed = (X509Certificate) factory.generateCertificate(
                new ByteArrayInputStream(certificate));
        parsed.verify(keys.getPublic());
        return parsed;
    }

    // Dates through 2049 are UTCTime, later ones GeneralizedTime.
    private static byte[] time(ZonedDateTime when) {
        return when.getYear() < 2050 ? Der.text(Der.UTC_TIME, UTC_TIME.format(when))
                                     : Der.text(Der.GENERALIZED_TIME, GENERALIZED_TIME.format(when));
    }

    private static BigInteger serialNumber() {
        return new BigInteger(63, new SecureRandom()).add(BigInteger.ONE);
    }
}
