#pragma once

#include <QtGlobal>

// Where one band prints on a page: its band, the group level (group bands), the row it reads, the group it
// belongs to (its occurrence at that level), its top in twips from the paper's top edge and its height, grown
// where its texts wrap. A detail row leads its innermost group on the page when it is the group's first row or
// the first row of the page.
struct PlacedBand {
    enum class Role : quint8 { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

    Role role;
    qint16 level;
    qint32 row;
    qint32 occurrence;
    float top;
    float height;
    bool leads = false;
};
