#pragma once

// Enumerations shared by the whole kernel. Every one is a plain int-based
// enumeration: values are stored in archives and handed between layers as
// integers, so any int is a legal value even when no enumerator names it.

// A component's kind.
enum compType : int {
    ctAbstract = 0, // the abstract base and the group
    ctRectangle = 1,
    ctSeparator = 2,
    ctPicture = 3,
    ctText = 4, // text, circle text, counter and file fields
    ctAddressPanel = 5,
    ctAddressText = 7,
    ctFirstBasicShape = 8, // 8 to 39: basic shapes of the shape catalog
    ctLeftDiagonalLine = 38,
    ctLastBasicShape = 39,
    ctExtendedText = 40, // extended text and its frames
    ctSmartField = 41,
    ctTable = 42,
    ctTableCell = 43,
    ctTableDirectGuide = 44
};

// What a command asks components to stand for.
enum ft_situation : int {
    ftGeometrySituation = 0, // objects to move, resize, rotate, pick or select
    ftStylingSituation = 1 // objects to restyle
};

// The editing view's current tool.
enum toolMode : int {
    tmSelection = 0,
    tmSimpleText = 1,
    tmRectangle = 2,
    tmLine = 3,
    tmSelectClick = 4,
    tmLinkedText = 5,
    tmCircleText = 6,
    tmNextFrame = 7,
    tmPreviousFrame = 8,
    tmHorizontalGuideline = 9,
    tmVerticalGuideline = 10,
    tmSmartField = 11,
    tmTool12 = 12,
    tmCircle = 13
};

// The editing view's operation in progress.
enum operMode : int {
    omIdle = 0,
    omPressedCreate = 1,
    omPressedObject = 2,
    omPressedHandle = 3,
    omPressedEmpty = 4,
    omCreating = 5,
    omBand = 6,
    omMoving = 7,
    omResizing = 8,
    omTextEditing = 9,
    omPressedPrevLink = 10,
    omPressedNextLink = 11,
    omGuidelineCreated = 14,
    omGuidelineDragCreated = 15,
    omPressedGuideline = 16,
    omMovingGuideline = 17,
    omSubPressed = 18,
    omSubBand1 = 19,
    omSubBand2 = 20,
    omSubMove1 = 21,
    omSubMove2 = 22,
    omSubEnd = 23
};

// How text wraps around an outline.
enum textWrap : int {
    twLeft = 0, // text runs left of the outline
    twRight = 1, // text runs right of it
    twNoTextBeside = 2, // no text beside it where it enters a line
    twNone = 3, // no wrap (the default of a new component)
    twMostSpace = 4, // resolved per line to 0 or 1
    twAll = 5 // only in a query: outlines of every mode
};

// The fill kind of a component.
enum fillType : int { fiSolid = 0, fiPicture = 1, fiLinearGradient = 2, fiRadialGradient = 3 };

// How one copy of a picture is fitted into its frame.
enum fillingMode : int { fmCover = 0, fmStretch = 1, fmFit = 2 };

// How a picture is laid into its frame.
enum placingMode : int { pmFitted = 0, pmTiled = 1, pmFitted2 = 2, pmCoverKeepAspect = 3 };

// Kernel text alignment: a set of bits. The low bits are horizontal.
enum textAlignment : int {
    taLeft = 0,
    taCenter = 1,
    taRight = 2,
    taNatural = 3,
    taJustified = 4,
    taVerticalMiddle = 16,
    taBottom = 32, // simple texts; inverted for circle texts
    taInverted = 32,
    taClockwise = 64
};

// What a text field shows.
enum textCategory : int {
    tcNone = 0,
    tcName = 1,
    tcCompany = 2,
    tcActivity = 3,
    tcTitle = 4,
    tcAddress = 5,
    tcCityStateZip = 6,
    tcPhone = 7,
    tcFax = 8,
    tcMobile = 9,
    tcEmail = 10,
    tcURL = 11,
    tcCustom = 12,
    tcPrefix = 19,
    tcDepartment = 20,
    tcSuffix = 24,
    tcCounter = 25,
    tcFileData = 26,
    tcSimpleText = 128,
    tcDateTime = 129,
    tcPageNumber = 131,
    tcPageCount = 132,
    tcDocumentCategory = 133
};

// The data-field kind of the import format language.
enum textTagAttribute : int {
    ttaNone = 0,
    ttaFileName = 1, // "FN"
    ttaFileExtension = 2, // "FX"
    ttaFileSize = 3, // "FS"
    ttaFolderName = 4, // "FF"
    ttaFileNameWithExt = 5, // "FE"
    ttaPictureTitle = 6, // "PN"
    ttaPictureFormat = 7, // "PF"
    ttaPictureSize = 8, // "PS"
    ttaPictureResolution = 9, // "PR"
    ttaPictureAlbum = 10, // "PA"
    ttaUnused11 = 11,
    ttaSongTitle = 12, // "SN"
    ttaSongArtist = 13, // "SA"
    ttaSongAlbum = 14, // "SL"
    ttaSongComposer = 15, // "SC"
    ttaSongYear = 16, // "SY"
    ttaSongGenre = 17, // "SG"
    ttaSongDuration = 18, // "SD"
    ttaPlaylist = 19, // "SP"
    ttaUnused20 = 20,
    ttaUnused21 = 21,
    ttaNumber = 22, // "NO"
    ttaGroupPlaceholder = 23, // "GP" (read only)
    ttaAllFields = 24, // "AF"
    ttaTotalDuration = 25, // "TD"
    ttaUnused26 = 26,
    ttaFirstCustom = 27, // 27 to 126: custom columns "00" to "99"
    ttaLastCustom = 126
};

// The marker kind of a paragraph list.
enum listType : int { ltNone = 0, ltNumbers = 1, ltLetters = 2, ltBullet = 3, ltDash = 4 };

// The address source of an address field. The values are the text family's.
enum addressType : int {};

// When an address field counts as present.
enum fieldMode : int {
    fdNever = 0,
    fdAlways = 1,
    fdWhenFilled = 2 // has text or is being edited
};

// A component's representation type.
enum objectRepType : int {};

// What a component's PickMe answers and what the editing view passes in.
enum actionType : int {
    atNone = 0,
    atSelectionMargin = 3,
    atAddressPanel4 = 4,
    atAddressPanel5 = 5,
    atPick = 6,
    atCycle = 7,
    atPickTable = 8
};

// The kernel's cursor kinds.
enum cursorType : int {
    cuResizeH = 0,
    cuResizeV = 1,
    cuResizeD1 = 2,
    cuResizeD2 = 3,
    cuBox = 4,
    cuSeparator = 5,
    cuIBeam = 6,
    cuArrow7 = 7,
    cuOpenHand = 8,
    cuClosedHand = 9,
    cuTextContinue = 10,
    cuCircleTextContinue = 11,
    cuCloud = 12,
    cuBan = 13,
    cuCircle = 14,
    cuRotateFlag = 0x100,
    cuRotateN = 257,
    cuRotateNE = 258,
    cuRotateE = 259,
    cuRotateSE = 260,
    cuRotateS = 261,
    cuRotateSW = 262,
    cuRotateW = 263,
    cuRotateNW = 264,
    cuArrow = 265
};

// The kind of a document archive.
enum packageType : int {
    ptOrdinary = 0,
    ptPackage = 1 // collects picture files
};

// The kind of a design element; stored by name, never by number.
enum documentType : int {
    dtLabel = 0,
    dtEnvelope = 1,
    dtLetterhead = 2,
    dtMireltorDisc = 3,
    dtMireltorCover = 4,
    dtMireltorTrayInsert = 5,
    dtMireltorDoubleCover = 6,
    dtMireltorSlimCaseInsert = 7,
    dtMireltorSpine = 8,
    dtMireltorCore = 9,
    dtMireltorDVDCover = 10,
    dtMireltorDVDDoubleInsert = 11,
    dtMireltorDVDInsert = 12,
    dtMireltorDVDSlimCover = 13,
    dtMireltorBluRayCover = 14,
    dtMireltorBluRayBooklet = 15,
    dtMireltorBluRayInsert = 16,
    dtMireltorMiniDisc = 17,
    dtMireltorBusinessCard = 18,
    dtMireltorSJBooklet = 19,
    dtMireltorSJBoxInsideInsert = 20,
    dtMireltorSJBoxOutsideInsert = 21,
    dtMireltorDVDSJBoxBookletInsert = 22,
    dtMireltorDVDSJBoxInsideInsert = 23,
    dtMireltorDVDSJBoxOutsideInsert = 24,
    dtLightScribeFull = 25,
    dtLightScribeContent = 26,
    dtLightScribeTitle = 27,
    dtLabelFlashFull = 28,
    dtDiscT2 = 29,
    dtMireltorVHSWrap = 30,
    dtMireltorVHSFace = 31,
    dtMireltorVHSSpine = 32,
    dtVeravVinylCD = 33,
    dtVeravSuperCD = 34,
    dtVeravPartialShort = 35,
    dtVeravPartialMedium = 36,
    dtVeravPartialLong = 37,
    dtVeravFullShort = 38,
    dtVeravFullLong = 39,
    dtCDDVDEnvelope = 40,
    dtCustomElement = 41,
    dtPostcard = 42,
    dtReserved1 = 43,
    dtReserved2 = 44,
    dtUnknown = 45 // answered for a stored name that is no kind's key
};

// The line style of an outline pen: 0 solid, 1 to 23 dash patterns.
enum lineStyle : int { lsSolid = 0 };

// Which corners of a frame offer rotation cursors.
enum pointsOfRectForCursorRects : int { prAllCorners = 0, prCorners0And2 = 1, prCorners1And3 = 2 };

// Options of an address panel's export of its field keys.
enum addressExportOptions : int {};

// The orientation of a layout guideline.
enum guidelineType : int {
    gtVertical = 0, // a line at x = position
    gtHorizontal = 1 // a line at y = position
};
