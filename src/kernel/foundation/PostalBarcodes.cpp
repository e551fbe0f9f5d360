#include "kernel/foundation/PostalBarcodes.h"

// Character value = 6 (row - 1) + (column - 1); the row gives the four upper
// halves and the column the four lower halves, each two of four present, in
// the order 0011, 0101, 0110, 1001, 1010, 1100.
const unsigned char RM4SCC_charMap[36]
    = { 0x0F, 0x27, 0x2D, 0x87, 0x8D, 0xA5, 0x1B, 0x33, 0x39, 0x93, 0x99, 0xB1, 0x1E, 0x36, 0x3C, 0x96, 0x9C, 0xB4,
          0x4B, 0x63, 0x69, 0xC3, 0xC9, 0xE1, 0x4E, 0x66, 0x6C, 0xC6, 0xCC, 0xE4, 0x5A, 0x72, 0x78, 0xD2, 0xD8, 0xF0 };

const unsigned char RM4SCC_checksum_row_index[36]
    = { 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0 };

const unsigned char RM4SCC_checksum_col_index[36]
    = { 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0 };

const unsigned char RM4SCC_checksum_table[36] = { 35, 30, 31, 32, 33, 34, 5, 0, 1, 2, 3, 4, 11, 6, 7, 8, 9, 10, 17, 12,
    13, 14, 15, 16, 23, 18, 19, 20, 21, 22, 29, 24, 25, 26, 27, 28 };
