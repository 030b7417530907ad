#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Make the bundled sample data: clearly artificial Turkish-looking text for trying the reader.

The output is invented filler, not a translation of anything. It mimics only the file layout the
reader expects (Windows-1254, CR LF, a chapter index and one file per chapter) and the awkward
corners of it: placeholder lines, empty lines, every Turkish letter and the 0x80-0x9F punctuation.

Usage: python3 scripts/make_sample_data.py [OUTDIR]   (default: data/ in the repository)
The same seed always gives byte-identical files.
"""

import random
import sys
from pathlib import Path

SEED = 20240611
CHAPTERS = 114
TOTAL_VERSES = 6236
LONGEST = 286
FIRST_CHAPTER = 7
SHORTEST = 3
MIN_LINE, MAX_LINE = 40, 600
EOL = "\r\n"
ENCODING = "cp1254"
# Chapter whose title line is followed by an empty line.
GAP_AFTER_TITLE = 12

ADJECTIVES = [
    "Sessiz", "Yeşil", "Uzun", "Eski", "Serin", "Geniş", "Derin", "Mavi", "Beyaz", "Kızıl",
    "Sarı", "Tatlı", "Uzak", "Yakın", "Ilık", "Dingin", "Çetin", "Öksüz", "Şirin", "Ürkek",
    "İnce", "Gümüş", "Yalçın", "Dolu", "Kuru", "Nemli", "Bulutlu", "Taşlı", "Düz", "Eğri",
]
NOUNS = [
    "Vadi", "Tepe", "Yol", "Köprü", "Ova", "Pınar", "Çeşme", "Bahçe", "Kapı", "Avlu",
    "Kuyu", "Değirmen", "Liman", "Orman", "Göl", "Çınar", "Sokak", "Kervan", "Çardak", "Yayla",
    "Patika", "Sandık", "Fener", "Kilim", "Testi", "Ambar", "Ocak", "Kovan", "Çit", "Harman",
    "Bağ", "Koru", "Çayır", "Şelale", "Ağıl", "Kıyı", "Tarla", "Geçit", "Koy", "Dere",
]

# Real common words, weighted so searches for them find many hits.
COMMON = {
    "ve": 60, "bir": 45, "bu": 30, "o": 18, "ile": 20, "için": 18, "gibi": 14, "de": 16,
    "da": 14, "ki": 12, "gün": 16, "Rab": 12, "her": 10, "çok": 10, "şey": 9, "ama": 8,
    "çünkü": 6, "sonra": 8, "önce": 7, "şimdi": 6, "yol": 8, "su": 7, "taş": 5, "ağaç": 5,
    "dağ": 5, "göl": 4, "kuş": 5, "ev": 6, "kapı": 5, "söz": 7, "iş": 5, "güzel": 5,
    "büyük": 6, "küçük": 5, "yeni": 5, "eski": 5, "geldi": 6, "gitti": 5, "dedi": 8,
    "gördü": 5, "bildi": 4, "söyledi": 5, "yaptı": 4, "oldu": 6, "olur": 5, "ise": 5,
    "bugün": 4, "yarın": 4, "akşam": 4, "öğle": 3, "ışık": 5, "gölge": 4, "rüzgâr": 4,
    "yağmur": 4, "toprak": 4, "ekmek": 4, "üzüm": 3, "çiçek": 4, "bahçe": 4, "pınar": 3,
    "çeşme": 3, "köprü": 3, "ırmak": 4, "değirmen": 2, "öğüt": 3, "düşünce": 3, "gönül": 4,
    "yürek": 3, "dost": 4, "komşu": 3, "çocuk": 4, "şehir": 3, "köy": 4, "çarşı": 2,
    "iğne": 2, "ipek": 2, "kâğıt": 3, "hikâye": 3, "dükkân": 2, "hâl": 3, "lâzım": 2,
    "nâzik": 2, "resmî": 2, "millî": 2, "sükûn": 2, "mahsûl": 2, "günler": 5, "günün": 4,
    "yolda": 3, "evine": 3, "suyu": 3, "insanlar": 4, "kimse": 3, "hep": 4, "artık": 3,
    "yine": 4, "böyle": 4, "öyle": 3, "şöyle": 3, "değil": 5, "var": 5, "yok": 5,
}

CONS = "bcçdfghjklmnprsştvyz"
CONS_W = [4, 3, 3, 5, 1, 3, 2, 2, 1, 6, 6, 4, 6, 1, 6, 5, 3, 6, 1, 5, 4, 4]
VOWELS = "aeıioöuü"
VOWELS_W = [9, 9, 4, 7, 4, 2, 4, 3]


def make_word(rng, syllables):
    """An invented word that looks Turkish; ğ never starts a word, as in real Turkish."""
    out = []
    for i in range(syllables):
        shape = rng.choice(["CV", "CV", "CVC", "V", "VC"] if i == 0 else ["CV", "CVC", "CV"])
        for ch in shape:
            if ch == "V":
                v = rng.choices(VOWELS, VOWELS_W)[0]
                if rng.random() < 0.012:
                    v = {"a": "â", "i": "î", "u": "û"}.get(v, v)
                out.append(v)
            else:
                out.append(rng.choices(CONS + "ğğ", CONS_W)[0])
    # Like real Turkish, ğ only follows a vowel and never ends a word.
    for i, ch in enumerate(out):
        if ch == "ğ" and (i == 0 or i == len(out) - 1 or out[i - 1] not in VOWELS + "âîû"):
            out[i] = "g"
    return "".join(out)


def tr_upper(s):
    return s.replace("i", "İ").replace("ı", "I").upper()


def tr_capitalize(s):
    return tr_upper(s[0]) + s[1:] if s else s


def build_vocabulary(rng, forbidden):
    words, weights = [], []
    for w, n in COMMON.items():
        words.append(w)
        weights.append(float(n))
    seen = set(words) | forbidden
    rank = 1
    while rank <= 2600:
        w = make_word(rng, rng.choice([1, 2, 2, 2, 3, 3, 4]))
        if len(w) < 2 or w in seen:
            continue
        seen.add(w)
        words.append(w)
        weights.append(9.0 / rank ** 0.8)
        rank += 1
    return words, weights, seen


def build_rare(rng, seen, count):
    """Long invented words meant to occur only once or twice in the whole corpus."""
    rare = []
    while len(rare) < count:
        w = make_word(rng, rng.choice([4, 5]))
        if w in seen or len(w) < 7:
            continue
        seen.add(w)
        rare.append(w)
    return rare


def build_names(rng, seen):
    """Invented proper nouns; the first few start with Â, Î, Û, Ç, Ö, Ş, Ü, İ and I."""
    starts = ["â", "î", "û", "ç", "ö", "ş", "ü", "i", "ı"]
    names = []
    while len(names) < 60:
        head = starts[len(names)] if len(names) < len(starts) else ""
        w = (head + make_word(rng, rng.choice([2, 3])))[:9]
        if len(w) < 4 or w in seen:
            continue
        seen.add(w)
        names.append(tr_capitalize(w))
    return names


def chapter_sizes(rng):
    raw = []
    for n in range(3, CHAPTERS + 1):
        base = 3 + (LONGEST - 3) * pow(2.718281828, -(n - 3) / 20.0)
        raw.append(base * rng.lognormvariate(0.0, 0.35))
    target = TOTAL_VERSES - FIRST_CHAPTER - LONGEST
    scale = target / sum(raw)
    sizes = [min(LONGEST - 6, max(SHORTEST, round(x * scale))) for x in raw]
    # The tail of the corpus always holds a few chapters of the minimum size.
    for n in (103, 108, 112):
        sizes[n - 3] = SHORTEST
    fixed = {103 - 3, 108 - 3, 112 - 3}
    while sum(sizes) != target:
        i = rng.randrange(len(sizes))
        if i in fixed:
            continue
        if sum(sizes) < target and sizes[i] < LONGEST - 6:
            sizes[i] += 1
        elif sum(sizes) > target and sizes[i] > SHORTEST + 1:
            sizes[i] -= 1
    return [FIRST_CHAPTER, LONGEST] + sizes


class TextMaker:
    def __init__(self, rng):
        self.rng = rng
        forbidden = {w.lower() for w in ADJECTIVES + NOUNS}
        self.words, weights, seen = build_vocabulary(rng, forbidden)
        self.cum = []
        total = 0.0
        for w in weights:
            total += w
            self.cum.append(total)
        self.names = build_names(rng, seen)
        rare = build_rare(rng, seen, 240)
        # Each rare word once, the first 40 of them twice, in a fixed shuffled order.
        self.rare = rare + rare[:40]
        rng.shuffle(self.rare)

    def gloss(self):
        """A lower-case invented word for the index line's bracket."""
        while True:
            w = self.words[len(COMMON) + self.rng.randrange(200, 1200)]
            if len(w) >= 4:
                return w

    def word(self):
        rng = self.rng
        r = rng.random()
        if r < 0.035:
            name = rng.choice(self.names)
            if rng.random() < 0.35:
                apo = "’" if rng.random() < 0.3 else "'"
                vowels = [c for c in name.lower() if c in VOWELS + "âîû"]
                back = not vowels or vowels[-1] in "aıouâû"
                endings = ["ın", "a", "dan", "ı", "la"] if back else ["in", "e", "den", "i", "le"]
                suffix = rng.choice(endings)
                return name + apo + suffix
            return name
        if r < 0.043:
            numbers = [rng.randint(1, 12), rng.randint(10, 99), rng.randint(100, 1999)]
            return str(rng.choice(numbers))
        if r < 0.0452 and self.rare:
            return self.rare.pop()
        w = rng.choices(self.words, cum_weights=self.cum)[0]
        if r < 0.05 and len(w) > 2 and w != "Rab":
            return tr_upper(w)
        return w

    def sentence(self, budget):
        """Words and inner punctuation up to roughly budget characters, no final mark."""
        rng = self.rng
        parts = []
        length = 0
        quote = ""  # the opening mark of a quotation still open
        paren = False
        while True:
            w = self.word()
            if parts and w.lower() == parts[-1].rstrip(",;:").lower():
                continue
            if not parts or parts[-1] in ("“", "\""):
                w = tr_capitalize(w)
            extra = len(w) + (1 if parts else 0)
            if parts and length + extra > budget:
                break
            parts.append(w)
            length += extra
            if len(parts) < 2:
                continue
            r = rng.random()
            if r < 0.07:
                parts[-1] += ","
            elif r < 0.085:
                parts[-1] += ";"
            elif r < 0.097 and not quote:
                parts[-1] += ":"
                if rng.random() < 0.8:
                    quote = "“" if rng.random() < 0.75 else "\""
                    parts.append(quote)
                length += 3
            elif r < 0.107:
                parts.append(rng.choice(["–", "—", "-", "—"]))
                length += 2
            elif r < 0.112 and not paren:
                parts.append("(")
                paren = True
                length += 1
            elif r < 0.13 and paren:
                parts[-1] += ")"
                paren = False
                length += 1
            elif r < 0.136:
                parts[-1] += "…"
                length += 1
            elif r < 0.15 and quote:
                parts[-1] += rng.choice(["!", "?", ""]) + ("”" if quote == "“" else "\"")
                quote = ""
                length += 2
        while parts[-1] in ("(", "“", "\"", "–", "—", "-"):
            if parts[-1] == "(":
                paren = False
            if parts[-1] == quote:
                quote = ""
            parts.pop()
        text = " ".join(parts)
        # Opening marks stick to the word that follows them.
        for mark in ("(", "“", "\""):
            text = text.replace(mark + " ", mark)
        text = text.rstrip(",;:")
        if paren:
            text += ")"
        if quote:
            text += "”" if quote == "“" else "\""
        return text

    def verse_text(self, target):
        rng = self.rng
        sentences = []
        length = 0
        while length < target - 12 or not sentences:
            budget = min(target - length, rng.randint(35, 140))
            s = self.sentence(max(budget, 12))
            if not s.endswith("…"):
                s += rng.choices([".", "!", "?", "…"], [80, 8, 8, 4])[0]
            extra = len(s) + (1 if sentences else 0)
            if sentences and length + extra > target + 8:
                break
            sentences.append(s)
            length += extra
        return " ".join(sentences)

    def verse_line(self, k):
        rng = self.rng
        while True:
            target = min(MAX_LINE - 10, max(MIN_LINE, round(rng.lognormvariate(5.0, 0.42))))
            if rng.random() < 0.002:
                target = MAX_LINE - 10
            line = f"{k}. " + self.verse_text(target - len(str(k)) - 2)
            if MIN_LINE <= len(line) <= MAX_LINE:
                return line


def chapter_names(rng):
    pairs = [(a, n) for a in ADJECTIVES for n in NOUNS]
    rng.shuffle(pairs)
    used_noun = {}
    chosen = []
    for a, n in pairs:
        if used_noun.get(n, 0) >= 3 or any(a == x for x, _ in chosen[-3:]):
            continue
        used_noun[n] = used_noun.get(n, 0) + 1
        chosen.append((a, n))
        if len(chosen) == CHAPTERS:
            break
    return [f"{a} {n}" for a, n in chosen]


def main():
    if len(sys.argv) > 2:
        sys.exit("kullanım: make_sample_data.py [ÇIKIŞ_KLASÖRÜ]")
    default = Path(__file__).resolve().parent.parent / "data"
    outdir = Path(sys.argv[1]) if len(sys.argv) == 2 else default
    outdir.mkdir(parents=True, exist_ok=True)

    rng = random.Random(SEED)
    sizes = chapter_sizes(rng)
    names = chapter_names(rng)
    maker = TextMaker(rng)

    # A handful of chapters carry placeholder lines; chapter 1 stays clean.
    placeholder_chapters = rng.sample(range(2, 60), 6)
    gap_chapters = rng.sample(range(2, CHAPTERS + 1), 18)

    files = {}
    index_lines = []
    for n in range(1, CHAPTERS + 1):
        name = names[n - 1]
        gloss = maker.gloss()
        index_lines.append(f"{n}. {name} ({gloss})")
        count = sizes[n - 1]
        lines = [
            f"{n}. {name} Suresi",
            "Bu, okuyucuyu denemek için üretilmiş yapay örnek metindir; "
            "gerçek bir çeviri değildir.",
            f"Örnek veri – {count} ayet, rastgele sözcüklerden kuruldu.",
        ]
        if n == GAP_AFTER_TITLE:
            lines.insert(1, "")
        holes = set()
        if n in placeholder_chapters:
            holes = set(rng.sample(range(2, count), rng.choice([1, 1, 2])))
        gaps = set()
        if n in gap_chapters:
            gaps = set(rng.sample(range(1, count), min(count - 1, rng.randint(1, 4))))
        for k in range(1, count + 1):
            lines.append("  " if k in holes else maker.verse_line(k))
            if k in gaps:
                lines.append("")
                if rng.random() < 0.2:
                    lines.append("")
        files[f"{n}.dos"] = lines
    files["data.dos"] = index_lines

    total_bytes = 0
    for fname, lines in files.items():
        data = "".join(line + EOL for line in lines).encode(ENCODING)
        (outdir / fname).write_bytes(data)
        total_bytes += len(data)

    verse_lines, holes_total = [], 0
    for n in range(1, CHAPTERS + 1):
        body = [line for line in files[f"{n}.dos"] if line][3:]
        verse_lines += [line for line in body if line != "  "]
        holes_total += body.count("  ")
    lengths = [len(line) for line in verse_lines]
    longest = max(range(CHAPTERS), key=lambda i: sizes[i]) + 1
    shortest = min(range(CHAPTERS), key=lambda i: sizes[i]) + 1
    print(f"klasör: {outdir}")
    print(f"dosya: {len(files)}, bayt: {total_bytes}")
    print(f"ayet yeri: {sum(sizes)} (ayet satırı {len(verse_lines)}, yer tutucu {holes_total})")
    print(f"en uzun sure: {longest} ({sizes[longest - 1]} ayet), "
          f"en kısa: {shortest} ({sizes[shortest - 1]} ayet)")
    print(f"satır uzunluğu: en az {min(lengths)}, en çok {max(lengths)}, "
          f"ortalama {sum(lengths) / len(lengths):.1f}")
    print(f"yer tutuculu sureler: {sorted(placeholder_chapters)}")
    print(f"boş satırlı sureler: {sorted(gap_chapters)}")
    print(f"başlıktan sonra boş satır: {GAP_AFTER_TITLE}")


if __name__ == "__main__":
    main()
