#pragma once

// Measurements and tables of the postal bar codes the drawing service
// draws (CDDDrawer::DrawBarcode, DrawFIMBarcode, Draw_RM4SCC_Barcode and
// Draw_CPC_Barcode). Lengths are design units (points).

// The four facing identification marks of the United States Postal Service.
enum FIMType : int { FIM_A = 0, FIM_B = 1, FIM_C = 2, FIM_D = 3 };

// POSTNET.
inline constexpr double BARCODE_HIGHT_BIG = 9.0; // full bar
inline constexpr double BARCODE_HIGHT_SMALL = 3.6; // half bar
inline constexpr double BARCODE_SPACE = 3.2727273; // bar pitch: 22 bars an inch
inline constexpr double BARCODE_WIDTH = 1.44; // bar width; also the stroke of RM4SCC bars

// FIM.
inline constexpr double FIM_BARCODE_HEIGHT = 45.0;
inline constexpr double FIM_BARCODE_WIDTH = 2.25;
inline constexpr double FIM_BARCODE_SPACE = FIM_BARCODE_WIDTH; // gap: pitch 4.5

// Royal Mail 4-state customer code.
inline constexpr double BARCODE_RM4SCC_WIDTH = 1.41;
inline constexpr double BARCODE_RM4SCC_SPACE = BARCODE_RM4SCC_WIDTH; // gap: pitch 2.82
inline constexpr double BARCODE_RM4SCC_ASCENDER = 5.33;
inline constexpr double BARCODE_RM4SCC_TRACK = 3.6;
inline constexpr double BARCODE_RM4SCC_DESCENDER = 5.33;
inline constexpr double BARCODE_RM4SCC_HEIGHT
    = BARCODE_RM4SCC_ASCENDER + BARCODE_RM4SCC_TRACK + BARCODE_RM4SCC_DESCENDER; // 14.26

// Canada Post 4-state code.
inline constexpr double BARCODE_CPC_WIDTH = 1.41;
inline constexpr double BARCODE_CPC_SPACE = 1.13; // gap: pitch 2.54
inline constexpr double BARCODE_CPC_ASCENDER = 4.46;
inline constexpr double BARCODE_CPC_TRACK = 1.7;
inline constexpr double BARCODE_CPC_DESCENDER = 4.46;
inline constexpr double BARCODE_CPC_HEIGHT = BARCODE_CPC_ASCENDER + BARCODE_CPC_TRACK + BARCODE_CPC_DESCENDER; // 10.62

// RM4SCC tables, indexed by the character value ("0" to "9" are 0 to 9,
// "A" to "Z" 10 to 35).
// The four bar states of a character, the first bar in the two highest
// bits; a state is (upper half present) + 2 (lower half present).
extern const unsigned char RM4SCC_charMap[36];
// The row and column value (1 to 6, 6 stored as 0) of each character.
extern const unsigned char RM4SCC_checksum_row_index[36];
extern const unsigned char RM4SCC_checksum_col_index[36];
// For (row sum mod 6) 6 + (column sum mod 6): the check character's value.
extern const unsigned char RM4SCC_checksum_table[36];
