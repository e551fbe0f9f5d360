#pragma once

#include "kernel/foundation/AttributedString.h"

#include <functional>

// The attributed text that layout managers lay out and editors change. Every
// change goes through this class, which counts them (layouts renew when the
// count moves) and, at the end of an editing bracket, tells its delegate
// that the edit was processed.
class TextStorage {
public:
    using Range = AttributedString::Range;

    TextStorage() = default;
    explicit TextStorage(const AttributedString& string);

    const AttributedString& attributedString() const { return mString; }
    const QString& string() const { return mString.string(); }
    qsizetype length() const { return mString.length(); }
    bool isEmpty() const { return mString.isEmpty(); }
    const AttributeSet& attributesAt(qsizetype index, Range* effectiveRange = nullptr) const;

    void setAttributedString(const AttributedString& string);
    void setAttributes(const AttributeSet& attributes, Range range);
    void addAttributes(const AttributeSet& attributes, Range range);
    void removeAttribute(const QString& name, Range range);
    void replaceCharacters(Range range, const QString& string);
    void replaceCharacters(Range range, const AttributedString& string);

    // Brackets a group of changes; the delegate hears of them once, when the
    // outermost bracket closes.
    void beginEditing();
    void endEditing();
    // The foreground colour at the first character; none for an empty text.
    std::optional<QColor> foregroundColor() const;

    quint64 revision() const { return mRevision; }
    // Told when an edit has been processed (the outermost bracket closed).
    // Changes the delegate makes while it is told are not told again.
    void setDelegate(std::function<void()> processedEditing);
    const std::function<void()>& delegate() const { return mDelegate; }

    // Clears the storage's delegate for the life of the guard (null storage:
    // nothing), so that changes made under it are not told as an edit.
    class DelegateSuspension {
    public:
        explicit DelegateSuspension(TextStorage* storage)
            : mStorage(storage)
            , mDelegate(storage ? storage->delegate() : std::function<void()>())
        {
            if (mStorage)
                mStorage->setDelegate(nullptr);
        }
        ~DelegateSuspension()
        {
            if (mStorage)
                mStorage->setDelegate(mDelegate);
        }
        DelegateSuspension(const DelegateSuspension&) = delete;
        DelegateSuspension& operator=(const DelegateSuspension&) = delete;

    private:
        TextStorage* mStorage;
        std::function<void()> mDelegate;
    };

    // The range of the last processed edit in the text as it is now, and by
    // how much it changed the length; valid while the delegate is told and
    // until the next change.
    Range editedRange() const { return mEditedRange; }
    qsizetype changeInLength() const { return mChangeInLength; }

private:
    // Notes a change: the range it now covers and its change in length.
    void changed(Range range, qsizetype delta);

    AttributedString mString;
    quint64 mRevision = 0;
    int mEditingDepth = 0;
    bool mPendingNotice = false;
    std::function<void()> mDelegate;
    Range mEditedRange;
    qsizetype mChangeInLength = 0;
    bool mEditOpen = false;
    bool mNotifying = false;
};
