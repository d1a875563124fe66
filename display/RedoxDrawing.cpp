#include "display/RedoxDrawing.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace tavro {
namespace {

// Sizes as fractions of the equation's em.
constexpr qreal kLabelSize = 0.6;   // the words of a bridge
constexpr qreal kStateSize = 0.55;  // a state over a symbol
constexpr qreal kGap = 0.15;        // between a line and what it passes
constexpr qreal kHeadLength = 0.26;
constexpr qreal kHeadHalf = 0.1;

// One element symbol of the equation: a part of a term.
struct Site {
  bool right = false;
  int term = 0;
  int part = 0;
  friend auto operator<=>(const Site&, const Site&) = default;
};

// A bridge to draw: from one symbol to another, above or below.
struct Plan {
  Site from;
  Site to;
  bool above = true;
  std::vector<LabelRun> label;
  // Filled in while placing.
  qreal x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  EquationLayout words;
  qreal left = 0, right = 0;  // what the bar and the words cover
  int level = -1;
  qreal middle = 0;  // of the words
};

Plan MakePlan(Site from, Site to, bool above, std::vector<LabelRun> label) {
  Plan plan;
  plan.from = from;
  plan.to = to;
  plan.above = above;
  plan.label = std::move(label);
  return plan;
}

std::string ElectronCount(const mpz_class& n) { return n == 1 ? std::string() : n.get_str(); }

// Glyphs and shapes of `piece`, moved by `by`, added to `layout`.
void Append(EquationLayout& layout, const EquationLayout& piece, QPointF by) {
  for (TypesetGlyph glyph : piece.glyphs) {
    glyph.origin += by;
    glyph.ink.translate(by);
    layout.glyphs.push_back(glyph);
  }
  for (TypesetShape shape : piece.shapes) {
    shape.path.translate(by);
    shape.ink.translate(by);
    layout.shapes.push_back(std::move(shape));
  }
}

void AddShape(EquationLayout& layout, QPainterPath path) {
  TypesetShape shape;
  shape.ink = path.boundingRect();
  shape.path = std::move(path);
  layout.shapes.push_back(std::move(shape));
}

void Reunite(EquationLayout& layout) {
  QRectF ink;
  for (const TypesetGlyph& glyph : layout.glyphs) ink = ink.united(glyph.ink);
  for (const TypesetShape& shape : layout.shapes) ink = ink.united(shape.ink);
  layout.ink = ink;
}

class RedoxPainter {
 public:
  RedoxPainter(EquationLayout& layout, const Equation& equation, const RedoxAnalysis& analysis,
               const RedoxDrawingOptions& options, const TypesetFaces& faces)
      : layout_(layout),
        equation_(equation),
        analysis_(analysis),
        options_(options),
        faces_(faces),
        em_(layout.em) {}

  std::vector<PlacedBridge> Run() {
    if (options_.states) States();
    std::vector<Plan> plans =
        options_.bridges == BridgeKind::kDouble ? DoublePlans() : SinglePlans();
    Ends(plans);
    Levels(plans);
    std::vector<PlacedBridge> placed;
    for (Plan& plan : plans) placed.push_back(Draw(plan));
    Reunite(layout_);
    return placed;
  }

 private:
  const std::vector<RedoxSpecies>& Side(bool right) const {
    return right ? analysis_.right : analysis_.left;
  }

  // The element symbols `element` of a term, in the order written.
  std::vector<int> Symbols(bool right, int term, const std::string& element) const {
    std::vector<int> found;
    const TypesetTerm* placed = layout_.Term(right, term);
    if (!placed) return found;
    for (const TypesetPart& part : placed->parts)
      if (part.kind == PartKind::kElement && !part.box.isEmpty() &&
          SymbolText(right, term, part.index) == element)
        found.push_back(part.index);
    return found;
  }

  std::string SymbolText(bool right, int term, int part) const {
    const auto& terms = right ? equation_.right : equation_.left;
    if (static_cast<std::size_t>(term) >= terms.size()) return {};
    const auto& parts = terms[static_cast<std::size_t>(term)].parts;
    return static_cast<std::size_t>(part) < parts.size()
               ? std::string(parts[static_cast<std::size_t>(part)].text)
               : std::string();
  }

  const ElementState* StateOf(bool right, int term, const std::string& element) const {
    const auto& side = Side(right);
    if (static_cast<std::size_t>(term) >= side.size()) return nullptr;
    for (const ElementState& e : side[static_cast<std::size_t>(term)].states.elements)
      if (e.element == element) return &e;
    return nullptr;
  }

  // The symbol of `element` in a term that stands for the atoms in `state`:
  // where the element is written once per state (NH4NO3), the one of that
  // state, else the first.
  std::optional<Site> SiteOf(bool right, int term, const std::string& element,
                             const mpq_class& state) const {
    const std::vector<int> symbols = Symbols(right, term, element);
    if (symbols.empty()) return std::nullopt;
    std::size_t chosen = 0;
    if (const ElementState* e = StateOf(right, term, element);
        e && !e->averaged && e->sites.size() == symbols.size())
      for (std::size_t k = 0; k < symbols.size(); ++k)
        if (e->sites[k].state == state) {
          chosen = k;
          break;
        }
    return Site{right, term, symbols[chosen]};
  }

  QRectF Box(const Site& site) const {
    const TypesetTerm* term = layout_.Term(site.right, site.term);
    for (const TypesetPart& part : term->parts)
      if (part.index == site.part) return part.box;
    return {};
  }

  // The states over the symbols: one per symbol where the element is written
  // once per state, else its shown state over its first symbol (and the one
  // state over every symbol of an element with one).
  void States() {
    for (bool right : {false, true}) {
      const auto& side = Side(right);
      for (std::size_t t = 0; t < side.size(); ++t) {
        for (const ElementState& e : side[t].states.elements) {
          const std::vector<int> symbols = Symbols(right, static_cast<int>(t), e.element);
          for (std::size_t k = 0; k < symbols.size(); ++k) {
            std::string text;
            if (!e.averaged && e.sites.size() == symbols.size())
              text = StateText(e.sites[k].state);
            else if (!e.averaged && e.sites.size() == 1)
              text = StateText(e.sites.front().state);
            else if (k == 0)
              text = ShownState(e);
            if (text.empty()) continue;
            const EquationLayout words = TypesetLabel({{text, false}}, kStateSize * em_, faces_);
            const QRectF box = Box(Site{right, static_cast<int>(t), symbols[k]});
            const QPointF by(box.center().x() - words.ink.center().x(),
                             box.top() - 0.12 * em_ - words.ink.bottom());
            Append(layout_, words, by);
            stateTops_[Site{right, static_cast<int>(t), symbols[k]}] = words.ink.top() + by.y();
          }
        }
      }
    }
    Reunite(layout_);
  }

  std::vector<Plan> DoublePlans() const {
    std::vector<Plan> plans;
    for (const StateChange& c : analysis_.changes) {
      const auto from = SiteOf(false, static_cast<int>(c.from), c.element, c.fromState);
      const auto to = SiteOf(true, static_cast<int>(c.to), c.element, c.toState);
      if (!from || !to) continue;
      plans.push_back(MakePlan(*from, *to, c.oxidation, DoubleBridgeLabel(c)));
    }
    return plans;
  }

  // The electrons flow from the atoms oxidized to the atoms reduced: each
  // oxidation gives its electrons to the reductions in order, as many as
  // each still takes, so every arrow carries a whole number and the arrows
  // from an atom add up to what it loses.
  std::vector<Plan> SinglePlans() const {
    struct Flow {
      Site site;
      mpz_class left;
    };
    std::vector<Flow> givers, takers;
    for (const StateChange& c : analysis_.changes) {
      const auto site = SiteOf(false, static_cast<int>(c.from), c.element, c.fromState);
      if (!site) continue;
      (c.oxidation ? givers : takers).push_back({*site, c.electrons});
    }
    std::map<std::pair<Site, Site>, mpz_class> flows;
    std::vector<std::pair<Site, Site>> order;
    std::size_t g = 0, t = 0;
    while (g < givers.size() && t < takers.size()) {
      const mpz_class n = givers[g].left < takers[t].left ? givers[g].left : takers[t].left;
      const auto key = std::make_pair(givers[g].site, takers[t].site);
      if (!flows.contains(key)) order.push_back(key);
      flows[key] += n;
      givers[g].left -= n;
      takers[t].left -= n;
      if (givers[g].left == 0) ++g;
      if (takers[t].left == 0) ++t;
    }
    std::vector<Plan> plans;
    for (const auto& key : order)
      plans.push_back(MakePlan(key.first, key.second, true,
                               {{ElectronCount(flows.at(key)) + "e", false}, {"-", true}}));
    return plans;
  }

  // Where each bridge meets its symbols: the bridges that meet one symbol on
  // one side share its width. Those that go off to the left take the left
  // places and those to the right the right ones; in each group the nearer
  // bridge, which stands lower, meets the symbol nearer its own bar, so the
  // leg of a further one never crosses it. A bridge to its own symbol starts
  // left of where it ends.
  void Ends(std::vector<Plan>& plans) const {
    struct End {
      std::size_t plan;
      bool start;
      qreal other;  // where the bridge's other end is
      int group;    // 0 to the left, 1 to itself, 2 to the right
    };
    std::map<std::pair<Site, bool>, std::vector<End>> ends;
    for (std::size_t i = 0; i < plans.size(); ++i) {
      const Plan& p = plans[i];
      const qreal x1 = Box(p.from).center().x(), x2 = Box(p.to).center().x();
      const int group = p.from == p.to ? 1 : x1 < x2 ? 2 : 0;
      ends[{p.from, p.above}].push_back({i, true, x2, group});
      ends[{p.to, p.above}].push_back({i, false, x1, 2 - group});
    }
    for (auto& [key, list] : ends) {
      std::stable_sort(list.begin(), list.end(), [](const End& a, const End& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.other != b.other) return a.other > b.other;
        return a.start && !b.start;
      });
      const QRectF box = Box(key.first);
      const bool above = key.second;
      qreal y = above ? box.top() - kGap * em_ : box.bottom() + kGap * em_;
      if (above)
        if (auto top = stateTops_.find(key.first); top != stateTops_.end())
          y = top->second - kGap * em_;
      // One end in the middle; more spread over the symbol, a little in from
      // its sides.
      const std::size_t n = list.size();
      for (std::size_t k = 0; k < n; ++k) {
        const qreal share =
            n == 1 ? 0.5 : 0.15 + 0.7 * static_cast<qreal>(k) / static_cast<qreal>(n - 1);
        const qreal x = box.left() + box.width() * share;
        Plan& p = plans[list[k].plan];
        (list[k].start ? p.x1 : p.x2) = x;
        (list[k].start ? p.y1 : p.y2) = y;
      }
    }
  }

  // Levels away from the equation: the shortest bridges nearest it, each
  // at the first level where its bar and words meet no others on that level
  // and its legs cross no bar nearer the equation, nor any leg of a bridge
  // further out its own bar. Where every level crosses (bridges whose ends
  // interleave, as FeS2's Fe and S going to two products), the first level
  // where it meets none on its own. The words then move along their bar
  // off the legs that pass through their band.
  void Levels(std::vector<Plan>& plans) {
    for (Plan& p : plans) {
      p.words = TypesetLabel(p.label, kLabelSize * em_, faces_);
      const qreal middle = (p.x1 + p.x2) / 2;
      const qreal half = p.words.ink.width() / 2;
      p.left = std::min({p.x1, p.x2, middle - half}) - kGap * em_;
      p.right = std::max({p.x1, p.x2, middle + half}) + kGap * em_;
    }
    std::vector<std::size_t> order(plans.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return std::abs(plans[a].x2 - plans[a].x1) < std::abs(plans[b].x2 - plans[b].x1);
    });
    auto inside = [&](qreal x, const Plan& p) {
      return x > std::min(p.x1, p.x2) - kGap * em_ && x < std::max(p.x1, p.x2) + kGap * em_;
    };
    std::vector<const Plan*> placed;
    for (std::size_t i : order) {
      Plan& p = plans[i];
      const int most = static_cast<int>(plans.size());
      int firstFree = -1;
      for (int level = 0; level <= most && p.level < 0; ++level) {
        bool free = true, clear = true;
        for (const Plan* q : placed) {
          if (q->above != p.above) continue;
          if (q->level == level && p.left < q->right && q->left < p.right) free = false;
          if (q->level < level && (inside(p.x1, *q) || inside(p.x2, *q))) clear = false;
          if (q->level > level && (inside(q->x1, p) || inside(q->x2, p))) clear = false;
        }
        if (free && firstFree < 0) firstFree = level;
        if (free && clear) p.level = level;
      }
      if (p.level < 0) p.level = firstFree;
      placed.push_back(&p);
    }
    for (Plan& p : plans) p.middle = WordsMiddle(p, plans);
    qreal height = 0;
    for (const Plan& p : plans) height = std::max(height, p.words.ink.height());
    step_ = height + 3 * kGap * em_;
    aboveBase_ = layout_.ink.top() - 3 * kGap * em_;
    belowBase_ = layout_.ink.bottom() + 3 * kGap * em_;
  }

  // Where the words of `p` stand along its bar: in its middle unless a leg
  // of a bridge further out passes through them there, else the nearest
  // place clear of those legs that meets no words or bar on its level.
  qreal WordsMiddle(const Plan& p, const std::vector<Plan>& plans) const {
    const qreal half = p.words.ink.width() / 2 + kGap * em_ / 2;
    std::vector<qreal> legs;
    for (const Plan& q : plans)
      if (&q != &p && q.above == p.above && q.level > p.level)
        legs.insert(legs.end(), {q.x1, q.x2});
    auto clear = [&](qreal middle) {
      for (qreal x : legs)
        if (x > middle - half && x < middle + half) return false;
      for (const Plan& q : plans)
        if (&q != &p && q.above == p.above && q.level == p.level && middle - half < q.right &&
            q.left < middle + half)
          return false;
      return true;
    };
    const qreal middle = (p.x1 + p.x2) / 2;
    std::vector<qreal> candidates{middle};
    for (qreal x : legs) candidates.insert(candidates.end(), {x + half + 0.01, x - half - 0.01});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](qreal a, qreal b) { return std::abs(a - middle) < std::abs(b - middle); });
    for (qreal c : candidates)
      if (clear(c)) return c;
    return middle;
  }

  PlacedBridge Draw(const Plan& p) {
    const qreal direction = p.above ? -1 : 1;  // away from the equation
    const qreal bar = (p.above ? aboveBase_ : belowBase_) + direction * p.level * step_;
    const qreal rule = layout_.rule;
    const qreal head = kHeadLength * em_;
    // The legs and the bar as one stroke; the second leg stops where the
    // arrowhead covers it.
    const qreal shaftEnd = p.y2 + direction * 0.7 * head;
    QPainterPath line;
    line.moveTo(p.x1, p.y1);
    line.lineTo(p.x1, bar);
    line.lineTo(p.x2, bar);
    line.lineTo(p.x2, shaftEnd);
    QPainterPathStroker stroker;
    stroker.setWidth(rule);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    AddShape(layout_, stroker.createStroke(line).simplified());
    QTransform tip;
    tip.translate(p.x2, p.y2);
    tip.rotate(p.above ? 90 : -90);
    AddShape(layout_, tip.map(ArrowHeadPath(head, kHeadHalf * em_, rule)));

    const QRectF ink = p.words.ink;
    const QPointF by(p.middle - ink.center().x(),
                     p.above ? bar - kGap * em_ - ink.bottom() : bar + kGap * em_ - ink.top());
    Append(layout_, p.words, by);

    PlacedBridge placed;
    placed.above = p.above;
    placed.level = p.level;
    placed.line << QPointF(p.x1, p.y1) << QPointF(p.x1, bar) << QPointF(p.x2, bar)
                << QPointF(p.x2, p.y2);
    placed.label = ink.translated(by);
    return placed;
  }

  EquationLayout& layout_;
  const Equation& equation_;
  const RedoxAnalysis& analysis_;
  const RedoxDrawingOptions& options_;
  const TypesetFaces& faces_;
  qreal em_;
  std::map<Site, qreal> stateTops_;
  qreal step_ = 0, aboveBase_ = 0, belowBase_ = 0;
};

}  // namespace

RedoxAnalysis RedoxOf(const Equation& equation) {
  return AnalyzeRedox(CoefficientsAndFormulas(equation.left),
                      CoefficientsAndFormulas(equation.right));
}

std::vector<PlacedBridge> DrawRedox(EquationLayout& layout, const Equation& equation,
                                    const RedoxAnalysis& analysis,
                                    const RedoxDrawingOptions& options, const TypesetFaces& faces) {
  if (analysis.code != RedoxCode::kRedox || layout.Empty()) return {};
  return RedoxPainter(layout, equation, analysis, options, faces).Run();
}

std::vector<LabelRun> DoubleBridgeLabel(const StateChange& change) {
  const mpq_class perAtom = abs(change.toState - change.fromState);
  std::string count;
  if (perAtom.get_den() == 1 && change.atoms > 1)
    count = change.atoms.get_str() + "×" + ElectronCount(perAtom.get_num());
  else if (perAtom.get_den() == 1)
    count = ElectronCount(perAtom.get_num());
  else
    count = ElectronCount(change.electrons);
  return {{(change.oxidation ? "失去" : "得到") + count + "e", false},
          {"-", true},
          {change.oxidation ? "，化合价升高，被氧化" : "，化合价降低，被还原", false}};
}

}  // namespace tavro
