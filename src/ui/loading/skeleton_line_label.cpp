#include "ui/loading/skeleton_line_label.h"

#include <QCoreApplication>
#include <QFont>
#include <QMargins>

#include <algorithm>
#include <vector>

namespace sk {
namespace {

// What a line's hints depend on beside Qt's style, which the program sets once.
struct LineLook {
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    Qt::Alignment alignment;
    QSize minimum;
    QSize maximum;
    bool operator==(const LineLook&) const = default;
};

struct Measured {
    LineLook look;
    QSize size;
    QSize minimum;
};

// The skeletons' sample lines are a few dozen; past that, the line asked least recently goes.
constexpr std::size_t kLinesKept = 48;

// The kept fonts go with the application, before Qt's font caches do.
std::vector<Measured>& measuredLines() {
    static std::vector<Measured> lines = [] {
        qAddPostRoutine([] { measuredLines().clear(); });
        return std::vector<Measured>{};
    }();
    return lines;
}

}  // namespace

SkeletonLineLabel::SkeletonLineLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QSize SkeletonLineLabel::sizeHint() const { return hints().size; }

QSize SkeletonLineLabel::minimumSizeHint() const { return hints().minimum; }

SkeletonLineLabel::Hints SkeletonLineLabel::hints() const {
    ensurePolished();
    LineLook look{text(), font(), contentsMargins(), margin(), indent(), alignment(), minimumSize(), maximumSize()};
    std::vector<Measured>& lines = measuredLines();
    const auto kept = std::find_if(lines.begin(), lines.end(), [&look](const Measured& line) { return line.look == look; });
    if (kept != lines.end()) {
        std::rotate(lines.begin(), kept, kept + 1);
    } else {
        const QSize minimum = QLabel::minimumSizeHint();
        const QSize size = QLabel::sizeHint();
        if (lines.size() == kLinesKept) lines.pop_back();
        lines.insert(lines.begin(), Measured{std::move(look), size, minimum});
    }
    return {lines.front().size, lines.front().minimum};
}

}  // namespace sk
