package lumivane.tools;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Command-line options read from left to right: an option that takes a value consumes the next
 * argument whatever it looks like, so values such as passwords may start with "-".
 */
final class Options {
    private final Map<String, String> values = new HashMap<>();
    private final Set<String> flags = new HashSet<>();
    private final List<String> operands = new ArrayList<>();

    Options(List<String> args, Set<String> valueOptions) {
        for (int i = 0; i < args.size(); i++) {
            String arg = args.get(i);
            if (valueOptions.contains(arg)) {
                if (i + 1 >= args.size()) {
                    throw new IllegalArgumentException("Option " + arg + " needs a value");
                }
                values.put(arg, args.get(++i));
            } else if (arg.startsWith("-") && arg.length() > 1) {
                flags.add(arg);
            } else {
                operands.add(arg);
            }
        }
    }

    boolean has(String flag) {
        return flags.contains(flag);
    }

    String value(String option, String fallback) {
        return values.getOrDefault(option, fallback);
    }

    String required(String option) {
        String value = values.get(option);
        if (value == null) {
            throw new IllegalArgumentException("Option " + option + " is missing");
        }
        return value;
    }

    List<String> operands() {
        return operands;
    }
}
