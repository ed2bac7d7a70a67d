package lumivane.tools;

/** Prints the version of the Java runtime that runs it. */
public final class FindJava {
    private FindJava() {}

    public static void main(String[] args) {
        System.out.println("Java " + System.getProperty("java.version") + " ("
                + System.getProperty("java.vendor") + ")");
        System.out.println("Java home: " + System.getProperty("java.home"));
    }
}
