#pragma once

// The paper size of a layout and of the page-size table. Stored by keyword;
// any int is a legal value (above 13 is an unknown size).
enum PaperSizeType : int {
    pstCustom = 0,
    pstLetter = 1,
    pstA3 = 2,
    pstA4 = 3,
    pstA4Long = 4,
    pstLetter5 = 5,             // written as "Letter", never read back
    pstA5 = 6,
    pstCanonCDTray = 7,
    pstHPCDTray = 8,
    pstPrimeraCDTray = 9,
    pstMicroboardsCDTray = 10,
    pstDymoDiscPainterCDTray = 11,
    pstCDDVDTattoo = 12,
    pstTabloid = 13
};
