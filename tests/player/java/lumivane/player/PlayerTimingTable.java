package lumivane.player;

import java.io.File;
import lumivane.timing.TimingTableRunner;

/** Plays the shared timing table through the real player; fails on any difference. */
public final class PlayerTimingTable {
    private PlayerTimingTable() {}

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: PlayerTimingTable <timing table folder>");
            System.exit(2);
        }
        int failures = TimingTableRunner.run(new File(args[0]), RecordingPlayer::new, System.out);
        System.exit(failures == 0 ? 0 : 1);
    }
}
