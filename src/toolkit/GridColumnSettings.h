// An owner's GridColumnSettings block read and written by name. The block keeps its layout of 103 ints:
// the owners fill it, the settings store keeps it, and a dialog reads its changed flags back.
#pragma once

namespace GridSettings {
inline constexpr int kHintLine = 1;
inline constexpr int kEditable = 2;
inline constexpr int kLinked = 22;
inline constexpr int kWidth = 42;
inline constexpr int kChanged = 62;
inline constexpr int kUpperCase = 82;
inline constexpr int kNoAutoDate = 102;
inline constexpr int kSize = 103;
} // namespace GridSettings

class GridColumnSettings {
public:
    // pSettings stays the owner's; null for a grid without a window.
    explicit GridColumnSettings(int *pSettings) : m_pSettings(pSettings) {}

    bool HasHintLine() const;
    bool IsEditable(int field) const;
    // Fields outside the block are neither linked nor upper case.
    bool IsLinked(int field) const;
    bool IsUpperCase(int field) const;
    bool NoAutoDate() const;
    int Width(int field) const;
    void SetWidth(int field, int width);
    // The widths from field 0 on, as the layout sums take them.
    const int *Widths() const;
    // The changed flag: the field has a pending value in the edit buffer.
    bool IsChanged(int field) const;
    void SetChanged(int field, bool changed);

private:
    bool FlagInRange(int first, int field) const;

    int *m_pSettings;
};
