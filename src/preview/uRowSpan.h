#pragma once

// Where a row of a picture shows anything: from its first pixel that is not clear to the one
// after its last; first == end for a clear row.
struct TRowSpan {
    int first = 0;
    int end = 0;
};
