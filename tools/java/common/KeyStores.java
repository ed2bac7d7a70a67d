package lumivane.tools;

import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.security.GeneralSecurityException;
import java.security.KeyStore;
import java.security.UnrecoverableKeyException;

/** Opening keystores of any type the runtime knows (PKCS12, JKS, JCEKS). */
final class KeyStores {
    private KeyStores() {}

    /** Loads the keystore file, detecting its type; a wrong password raises an exception. */
    static KeyStore open(String path, String storePassword)
            throws IOException, GeneralSecurityException {
        File file = new File(path);
        if (!file.isFile()) {
            throw new FileNotFoundException("Keystore file does not exist: " + path);
        }
        return KeyStore.getInstance(file, storePassword.toCharArray());
    }

    /** The private key entry of alias, opened with its own password. */
    static KeyStore.PrivateKeyEntry privateKeyEntry(KeyStore store, String alias,
            String keyPassword) throws GeneralSecurityException {
        if (!store.containsAlias(alias)) {
            throw new KeyStoreEntryException("Alias <" + alias + "> does not exist");
        }
        if (!store.isKeyEntry(alias)) {
            throw new KeyStoreEntryException("Alias <" + alias + "> has no private key");
        }
        KeyStore.Entry entry = store.getEntry(alias,
                new KeyStore.PasswordProtection(keyPassword.toCharArray()));
        if (!(entry instanceof KeyStore.PrivateKeyEntry)) {
            throw new UnrecoverableKeyException("Alias <" + alias + "> has no private key");
        }
        return (KeyStore.PrivateKeyEntry) entry;
    }

    /** A keystore entry that is missing or of the wrong kind. */
    static final class KeyStoreEntryException extends GeneralSecurityException {
        private static final long serialVersionUID = 1L;

        KeyStoreEntryException(String message) {
            super(message);
        }
    }
}
